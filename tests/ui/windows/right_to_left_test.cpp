// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Mouse events go through the window system interface, as real ones do.
#define QTEST_QPA_MOUSE_HANDLING
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include <array>

#include "adapter/locale_separators.h"
#include "controls/field_edit.h"
#include "controls/figure_label.h"
#include "controls/picture_view.h"
#include "startup/menu_extension_icon_style.h"
#include "startup/qt_translations.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

namespace {

// The three windows as the program makes them, and the main window's menus
// as they are shown, drawn.
std::array<QImage, 6> drawnWindows(netcost::ErrorReporter& reporter) {
    TForm1 window(reporter, netcost::ui::separatorsOf(QLocale::system()));
    TForm2 about;
    TForm3 rename;
    std::array<QImage, 6> drawn = {window.grab().toImage(), about.grab().toImage(), rename.grab().toImage()};
    for (int i = 0; i < 3; ++i) {
        QMenu* menu = window.menuBar()->actions().value(i)->menu();
        menu->popup(QPoint(0, 0));
        if (!QTest::qWaitForWindowExposed(menu)) return {};
        drawn[3 + i] = menu->screen()->grabWindow(menu->winId()).toImage();
        menu->hide();
    }
    return drawn;
}

}  // namespace

// Run with LANG=ar_EG.UTF-8, a right-to-left language: Qt's translations
// turn the application's layout right to left, as they do in the program.
// The program's windows are fixed design, left to right whatever the
// language; their figures have the locale's decimal separator.
class RightToLeftTest : public QObject {
    Q_OBJECT
    netcost::test::RecordingReporter errors_;

private slots:
    void initTestCase() {
        QApplication::setStyle(new netcost::ui::MenuExtensionIconStyle);  // the program's style
        QCOMPARE(QLocale::system().textDirection(), Qt::RightToLeft);
        QVERIFY2(netcost::ui::loadQtTranslations(QLocale::system()),
                 "Qt's Arabic translations (qt6-translations-l10n) are needed");
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    }

    void theWindowsAreDrawnAsUnderALeftToRightLanguage() {
        const std::array<QImage, 6> underTheLocale = drawnWindows(errors_);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const std::array<QImage, 6> leftToRight = drawnWindows(errors_);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const char* names[] = {"main window", "About", "rename", "File menu", "Edit menu", "Settings menu"};
        for (int i = 0; i < 6; ++i) QVERIFY2(!underTheLocale[i].isNull() && underTheLocale[i] == leftToRight[i], names[i]);
    }

    // 150 pixels at 100 per inch.
    void aSegmentHasTheLocalesDecimalSeparator() {
        TForm1 window(errors_, netcost::ui::separatorsOf(QLocale::system()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Edit5->setFocus();
        window.Edit5->selectAll();
        QTest::keyClicks(window.Edit5, QStringLiteral("100"));
        const auto at = [&](QPoint p) { return window.Image1->mapTo(&window, p); };
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at({300, 400}));
        QTest::mouseMove(window.windowHandle(), at({300, 320}));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at({300, 250}));
        QCOMPARE(window.Segment->text(), QStringLiteral("1") + QLocale::system().decimalPoint() + QStringLiteral("5"));
        QVERIFY(errors_.messages.isEmpty());
    }
};

QTEST_MAIN(RightToLeftTest)
#include "right_to_left_test.moc"
