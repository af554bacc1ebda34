// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Preloaded into a Qt Widgets program (LD_PRELOAD) to time its start-up:
// when the first top-level window has painted its first frame and that frame
// has gone to the window system, writes the nanoseconds since
// NETCOST_LAUNCH_NS (CLOCK_MONOTONIC, taken by the launcher just before it
// started the program) to the file NETCOST_FIRST_FRAME_OUT and ends the
// program at once. Needs nothing from the program itself.
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

[[noreturn]] void report() {
    const long long elapsed = monotonicNanoseconds() - std::atoll(std::getenv("NETCOST_LAUNCH_NS"));
    if (FILE* out = std::fopen(std::getenv("NETCOST_FIRST_FRAME_OUT"), "w")) {
        std::fprintf(out, "%lld\n", elapsed);
        std::fclose(out);
    }
    _exit(0);
}

// The paint of a top-level widget comes first in its window's frame; the
// frame is flushed before the event that caused it returns, so the next
// turn of the event loop sees it done.
class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, [] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

void watchFirstFrame() { qApp->installEventFilter(new FirstFrame); }

__attribute__((constructor)) void install() {
    if (std::getenv("NETCOST_LAUNCH_NS") && std::getenv("NETCOST_FIRST_FRAME_OUT")) qAddPreRoutine(watchFirstFrame);
}

}  // namespace
