// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The room measured for a cell the view does not hold is the room the view
// asks for once it holds the cell, whatever its font and icon size.
#include <QApplication>
#include <QFileIconProvider>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include "controls/cell_room.h"

using netcost::ui::cellRoom;

class CellRoomTest : public QObject {
    Q_OBJECT
private slots:
    void theRoomIsWhatTheViewAsksForTheCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<int>("pointSize");  // 0: the desktop's font
        QTest::addColumn<int>("iconSide");   // 0: the style's small icons
        QTest::newRow("a name") << QStringLiteral("survey of the north wing.png") << false << 0 << 0;
        QTest::newRow("a name after its icon") << QStringLiteral("survey of the north wing.png") << true << 0 << 0;
        QTest::newRow("Cyrillic") << QStringLiteral("Изображение Windows BMP") << false << 0 << 0;
        QTest::newRow("a large font") << QStringLiteral("738,00 KiB") << true << 20 << 0;
        QTest::newRow("large icons") << QStringLiteral("plans") << true << 0 << 48;
        QTest::newRow("nothing") << QString() << false << 0 << 0;
    }

    void theRoomIsWhatTheViewAsksForTheCell() {
        QFETCH(QString, text);
        QFETCH(bool, withIcon);
        QFETCH(int, pointSize);
        QFETCH(int, iconSide);
        QTreeView view;
        if (pointSize > 0) {
            QFont font = view.font();
            font.setPointSize(pointSize);
            view.setFont(font);
        }
        if (iconSide > 0) view.setIconSize(QSize(iconSide, iconSide));
        const QIcon icon = withIcon ? QFileIconProvider().icon(QAbstractFileIconProvider::File) : QIcon();
        QStandardItemModel held(1, 2);
        held.setItem(0, 1, new QStandardItem(icon, text));
        view.setModel(&held);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, 60000));
        QCOMPARE(cellRoom(view, 1, text, icon), view.sizeHintForIndex(held.index(0, 1)).width());
    }
};

QTEST_MAIN(CellRoomTest)
#include "cell_room_test.moc"
