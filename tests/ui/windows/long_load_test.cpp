// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// A long Open: its progress window comes up once the load has gone on for a
// while, the main window is painted meanwhile, and Escape or Cancel stops
// the load, leaving what a cancelled dialog leaves. The loads are held back
// by the test, so that they are long on any machine.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <optional>

#include "controls/field_edit.h"
#include "controls/load_progress_window.h"
#include "controls/open_picture_dialog.h"
#include "controls/picture_view.h"
#include "core/errors.h"
#include "picture/picture_loader.h"
#include "support/modal_dialog.h"
#include "support/program_windows.h"
#include "support/read_hold.h"
#include "support/recording_reporter.h"
#include "windows/picture_load.h"
#include "windows/unit1.h"

using netcost::picture::LoadProgress;
using netcost::test::ProgramWindows;
using netcost::ui::LoadProgressWindow;
using netcost::ui::OpenPictureDialog;

namespace {

// How long a held load waits at most for the test to let it go: only so
// that a failing test ends. Under wine on two busy cores the wine server,
// which every call into the system waits on, has been starved for over a
// minute, and the held load must not end before the test has acted.
constexpr auto kHoldAtMost = std::chrono::seconds(600);
// How long the test waits for the window to show what it is due to.
constexpr int kShownWithin = 300000;

QImage checkered(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 40 % 256, y * 60 % 256, (x + y) % 2 * 255));
    return picture;
}

bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// A load that has read half of its picture and then waits until it is
// stopped or let go; then it reads the file as Open does.
struct HeldLoad {
    netcost::test::ReadHold hold;
    std::atomic<bool> holding{false};
    std::function<void()> thenFail;  // when set, the load fails instead of reading

    // Lets the held load go on.
    void release() { hold.release(); }

    netcost::ui::PictureSource source() {
        return [this](const QString& fileName, LoadProgress* progress) {
            progress->report(1, 2);
            holding = true;
            hold.wait(*progress, kHoldAtMost);
            holding = false;
            if (thenFail) thenFail();
            return netcost::picture::loadPicture(fileName, progress);
        };
    }
};

// Runs act on the progress window once it has been shown (and with it
// become the modal window), from the event loop that shows it; it stays up
// for act to answer.
class ProgressWatcher : public QObject {
public:
    explicit ProgressWatcher(std::function<void(LoadProgressWindow*)> act) : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = event->type() == QEvent::Show ? qobject_cast<LoadProgressWindow*>(watched) : nullptr;
        if (!window) return false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this, window] {
            act_(window);
            deleteLater();
        }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(LoadProgressWindow*)> act_;
};

void whenProgressShows(std::function<void(LoadProgressWindow*)> act) { new ProgressWatcher(std::move(act)); }

void typeAndOpen(OpenPictureDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Stands in for the error box, and notes whether the progress window was
// still up when a message came.
struct WatchingReporter : netcost::ErrorReporter {
    QStringList messages;
    bool progressUp = false;
    void report(const std::string& message) override {
        messages << QString::fromStdString(message);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<LoadProgressWindow*>(window) && window->isVisible()) progressUp = true;
    }
};

}  // namespace

class LongLoadTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString plan_;
    WatchingReporter reporter_;
    std::optional<ProgramWindows> program_;
    HeldLoad held_;

    TForm1& window() { return *program_->window; }

    QStringList figures() {
        return {window().Label3->text(), window().Segment->text(), window().Edit1->text(), window().Edit2->text(),
                window().Edit3->text(), window().Edit5->text()};
    }

    // Opens the plan through the menu with the load held back.
    void openHeld() {
        window().usePictureSource(held_.source());
        whenModal(plan_);
        window().MenuItem3->trigger();
    }

    void whenModal(const QString& name) {
        netcost::test::whenModal<OpenPictureDialog>([name](OpenPictureDialog* dialog) { typeAndOpen(dialog, name); });
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        plan_ = dir_.filePath(QStringLiteral("plan.png"));
        QVERIFY(checkered(40, 30).save(plan_));
    }

    void init() {
        held_.hold.reset();
        held_.thenFail = nullptr;
        reporter_ = {};
        program_.emplace(reporter_);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        window().Image1->setPicture(checkered(300, 200));
        window().Edit2->setText(QStringLiteral("12"));
        window().Edit3->setText(QStringLiteral("36"));
    }

    void cleanup() { program_.reset(); }

    void escapeStopsTheLoadAndLeavesTheWhitenedPicture() {
        const QStringList before = figures();
        bool shown = false;
        whenProgressShows([&](LoadProgressWindow* progress) {
            shown = true;
            QCOMPARE(progress->windowTitle(), QStringLiteral("plan.png"));
            QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
            QTRY_COMPARE_WITH_TIMEOUT(progress->bar()->value(), 500, kShownWithin);  // what the reader reported
            QTest::keyClick(progress, Qt::Key_Escape);
            QVERIFY(progress->stopping());
            QVERIFY(!progress->buttons()->button(QDialogButtonBox::Cancel)->isEnabled());
        });
        openHeld();
        QVERIFY(shown);
        QCOMPARE(window().Image1->pictureSize(), QSize(300, 200));
        QVERIFY(allWhite(window().Image1->picture()));
        QCOMPARE(figures(), before);
        QVERIFY(reporter_.messages.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // The program goes on: the next Open shows the plan.
        window().usePictureSource(netcost::picture::loadPicture);
        whenModal(plan_);
        window().MenuItem3->trigger();
        QCOMPARE(window().Image1->picture(), checkered(40, 30));
        QVERIFY(reporter_.messages.isEmpty());
    }

    void cancelStopsTheLoadToo() {
        whenProgressShows([](LoadProgressWindow* progress) {
            progress->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        openHeld();
        QCOMPARE(window().Image1->pictureSize(), QSize(300, 200));
        QVERIFY(allWhite(window().Image1->picture()));
        QVERIFY(reporter_.messages.isEmpty());
    }

    // Meanwhile the main window is painted, and only the progress window
    // takes input; a load let go shows its picture as a short one does.
    void aLoadThatGoesOnShowsItsPictureAndTheWindowIsPainted() {
        PaintCounter counter;
        window().Image1->installEventFilter(&counter);
        window().Edit2->setFocus();
        bool painted = false, blocked = false;
        whenProgressShows([&](LoadProgressWindow*) {
            const int before = counter.paints;
            window().Image1->update();
            QTRY_VERIFY_WITH_TIMEOUT(counter.paints > before, kShownWithin);
            painted = true;
            // A key typed into the main window, as the window system brings it, is not taken.
            QTest::keyClick(window().windowHandle(), Qt::Key_7);
            blocked = window().Edit2->text() == QStringLiteral("12");
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            held_.release();
        });
        openHeld();
        QVERIFY(painted);
        QVERIFY(blocked);
        QCOMPARE(window().Image1->picture(), checkered(40, 30));
        QVERIFY(reporter_.messages.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // What the painting thread does before it waits (the cursor, the
    // repaint) is done while the read already goes on.
    void theWorkBeforeTheWaitIsDoneWhileTheReadGoesOn() {
        HeldLoad held;
        bool readingMeanwhile = false;
        const std::optional<QImage> picture = netcost::ui::loadShowingProgress(plan_, held.source(), &window(), [&] {
            readingMeanwhile = QTest::qWaitFor([&] { return held.holding.load(); }, 60000);
            held.release();
        });
        QVERIFY(readingMeanwhile);
        QVERIFY(picture);
        QCOMPARE(*picture, checkered(40, 30));
    }

    // What this thread does beside the read may throw: the read is then
    // stopped and waited for, and the exception goes on.
    void aThrowBesideTheReadStopsIt() {
        HeldLoad held;
        bool readingMeanwhile = false;
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, netcost::ui::loadShowingProgress(plan_, held.source(), &window(), [&] {
            readingMeanwhile = QTest::qWaitFor([&] { return held.holding.load(); }, 60000);
            throw std::bad_alloc();
        }));
        QVERIFY(readingMeanwhile);
        QVERIFY(!held.holding);
    }

    // The error box comes once the progress window has gone, with the
    // reader's own message, and the old picture stays whitened.
    void aLoadThatFailsReportsOnceItsWindowHasGone() {
        held_.thenFail = [] { throw netcost::HandlerError("Unable to read image data"); };
        whenProgressShows([&](LoadProgressWindow*) { held_.release(); });
        openHeld();
        QCOMPARE(reporter_.messages, QStringList{QStringLiteral("Unable to read image data")});
        QVERIFY(!reporter_.progressUp);
        QCOMPARE(window().Image1->pictureSize(), QSize(300, 200));
        QVERIFY(allWhite(window().Image1->picture()));
    }
};

QTEST_MAIN(LongLoadTest)
#include "long_load_test.moc"
