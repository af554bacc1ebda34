// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/picture_load.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>

#include "controls/load_progress_window.h"
#include "picture/load_thread.h"

namespace netcost::ui {

namespace {

// How often the bar takes the reader's figure.
constexpr std::chrono::milliseconds kBarInterval{50};

// The wait of this thread: event loops that end when the reading thread
// has said it is done, each taken only on this thread.
class Wait {
public:
    bool ended() const { return ended_; }

    // Called on this thread, through the queued call of the reading thread.
    void end() {
        ended_ = true;
        if (loop_) loop_->quit();
    }

    // Runs events until the read ends or, when after is given, until then.
    // False when the application is ending.
    bool runEvents(QEventLoop::ProcessEventsFlags flags, std::optional<std::chrono::milliseconds> after = {}) {
        if (ended_) return true;
        QEventLoop loop;
        loop_ = &loop;
        bool timedOut = false;
        QTimer timer;
        if (after) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
                timedOut = true;
                loop.quit();
            });
            timer.start(*after);
        }
        loop.exec(flags);
        loop_ = nullptr;
        return ended_ || timedOut;
    }

private:
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
};

// The arrow with the hourglass while the window can be answered.
class AnswerableCursor {
public:
    AnswerableCursor() : changed_(QApplication::overrideCursor() != nullptr) {
        if (changed_) QApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    ~AnswerableCursor() {
        if (changed_) QApplication::changeOverrideCursor(Qt::WaitCursor);
    }
    AnswerableCursor(const AnswerableCursor&) = delete;
    AnswerableCursor& operator=(const AnswerableCursor&) = delete;

private:
    bool changed_;
};

// Shows the progress window until the read ends.
bool waitWithProgress(Wait& wait, picture::LoadThread<QImage>& reading, const QString& fileName, QWidget* parent) {
    LoadProgressWindow window(fileName, parent);
    QObject::connect(&window, &LoadProgressWindow::stopRequested, [&reading] { reading.cancel(); });
    QTimer bar;
    QObject::connect(&bar, &QTimer::timeout, &window, [&] { window.showPermille(reading.progress().permille()); });
    bar.start(kBarInterval);
    const AnswerableCursor cursor;
    window.show();
    const bool ended = wait.runEvents(QEventLoop::AllEvents);
    window.hide();
    return ended;
}

}  // namespace

std::optional<QImage> loadShowingProgress(const QString& fileName, const PictureSource& source, QWidget* parent,
                                          const std::function<void()>& meanwhile) {
    Wait wait;
    QObject receiver;  // lives on this thread: the reading thread's last word arrives through it
    const auto read = [&](picture::LoadProgress& progress) { return source(fileName, &progress); };
    const auto ended = [&] { QMetaObject::invokeMethod(&receiver, [&wait] { wait.end(); }, Qt::QueuedConnection); };
    picture::LoadThread<QImage> reading(read, ended);

    if (meanwhile) meanwhile();
    bool going = wait.runEvents(QEventLoop::ExcludeUserInputEvents, kProgressAfter);
    if (going && !wait.ended()) going = waitWithProgress(wait, reading, fileName, parent);
    // The application is ending: the read is stopped, not waited out.
    if (!going) {
        reading.cancel();
        return std::nullopt;
    }
    return reading.take();
}

}  // namespace netcost::ui
