// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The open dialog's preview is made off the thread that paints: the dialog
// answers while a slow file is selected, and choosing another file drops
// the slow preview. The slow file is held back by the test, so that it is
// slow on any machine.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>

#include "controls/open_picture_dialog.h"
#include "controls/preview_pane.h"
#include "support/read_hold.h"

using netcost::picture::LoadProgress;
using netcost::picture::Preview;
using netcost::ui::OpenPictureDialog;

namespace {

// Only so that a failing test ends.
constexpr auto kHoldAtMost = std::chrono::seconds(60);

QString writePicture(const QString& path, QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(path)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Previews as the dialog does, but a file named slow.png is held until its
// preview is stopped, and is then still given a preview.
struct HeldPreviews {
    netcost::test::ReadHold hold;
    std::atomic<bool> holding{false};
    std::atomic<bool> stopped{false};

    netcost::ui::PreviewSource source() {
        return [this](const QString& fileName, int side, LoadProgress* progress) {
            if (!fileName.endsWith(QLatin1String("slow.png")))
                return netcost::picture::previewPicture(fileName, side, progress);
            holding = true;
            hold.wait(*progress, kHoldAtMost);
            stopped = progress->cancelled();
            holding = false;
            QImage red(8, 8, QImage::Format_RGB32);
            red.fill(Qt::red);
            return Preview{red, QSize(8, 8)};
        };
    }
};

}  // namespace

class PreviewPaneTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void theDialogAnswersWhileASlowFileIsSelected() {
        const QString slow = writePicture(dir_.filePath(QStringLiteral("slow.png")), QSize(40, 40), Qt::red);
        const QString next = writePicture(dir_.filePath(QStringLiteral("next.png")), QSize(40, 20), Qt::blue);
        HeldPreviews held;
        OpenPictureDialog dialog;
        dialog.setDirectory(dir_.path());
        dialog.preview()->useSource(held.source());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        emit dialog.currentChanged(slow);
        QTRY_VERIFY(held.holding);
        // Input is taken while the slow preview is being made.
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->clear();
        edit->setFocus();
        for (const char key : {'a', 'b', 'c'}) QTest::keyClick(dialog.windowHandle(), key);
        QTRY_COMPARE(edit->text(), QStringLiteral("abc"));
        QVERIFY(held.holding);
        QVERIFY(dialog.preview()->pending());

        // Moving on stops the slow preview; the next file's shows, the slow one never.
        QSignalSpy shown(dialog.preview(), &netcost::ui::PreviewPane::shown);
        emit dialog.currentChanged(next);
        QTRY_VERIFY(!dialog.preview()->pending());
        QVERIFY(held.stopped);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(dialog.preview()->toolTip(), QStringLiteral("40 x 20"));
        QCOMPARE(dialog.preview()->pixmap().toImage().pixel(0, 0), QColor(Qt::blue).rgb());
        QCoreApplication::processEvents();
        QCOMPARE(shown.size(), 1);
    }

    // A dialog closed while a preview is being made ends its thread.
    // Closing the dialog stops the preview of what it chose, which would
    // otherwise be decoded beside the load of the same file.
    void aClosedDialogMakesNoPreview_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void aClosedDialogMakesNoPreview() {
        QFETCH(bool, accepted);
        const QString slow = writePicture(dir_.filePath(QStringLiteral("slow.png")), QSize(40, 40), Qt::red);
        HeldPreviews held;
        OpenPictureDialog dialog;
        dialog.setDirectory(dir_.path());
        dialog.preview()->useSource(held.source());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        emit dialog.currentChanged(slow);
        QTRY_VERIFY(held.holding);
        if (accepted) {
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("slow.png"));
            dialog.accept();
        } else {
            dialog.reject();
        }
        QCOMPARE(dialog.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        QTRY_VERIFY(!held.holding);
        QVERIFY(held.stopped);
        QVERIFY(!dialog.preview()->pending());
    }

    void aDialogGoesWhileAPreviewIsMade() {
        const QString slow = writePicture(dir_.filePath(QStringLiteral("slow.png")), QSize(40, 40), Qt::red);
        HeldPreviews held;
        {
            OpenPictureDialog dialog;
            dialog.preview()->useSource(held.source());
            emit dialog.currentChanged(slow);
            QTRY_VERIFY(held.holding);
        }
        QVERIFY(held.stopped);
    }
};

QTEST_MAIN(PreviewPaneTest)
#include "preview_pane_test.moc"
