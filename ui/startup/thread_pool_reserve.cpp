// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/thread_pool_reserve.h"

#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace netcost::ui {

namespace {

// Painting and conversion run shallow loops over buffers of a few kiB.
constexpr uint kStackSize = 1024 * 1024;

// Qt says so, and only so, when a thread could not be started; the pool
// itself does not know.
int threadFailures = 0;
QtMessageHandler previous = nullptr;

// The failure is counted, not shown: the program says itself what it means.
void noteThreadFailure(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("QThread::start:"))) {
        ++threadFailures;
        return;
    }
    previous(type, context, text);
}

// Newer Qt (6.6 on) gives painting and conversion a pool of their own
// beside the global one; it is reached through Qt's private entry point,
// looked up while the program runs, so that a Qt without it is not asked.
QThreadPool* paintingPool() {
#if defined(Q_OS_UNIX)
    using PoolFunction = QThreadPool* (*)();
    void* found = dlsym(RTLD_DEFAULT, "_ZN18QThreadPoolPrivate13qtGuiInstanceEv");
    if (found) return reinterpret_cast<PoolFunction>(found)();
#endif
    return nullptr;
}

bool reserve(QThreadPool* pool) {
    pool->setStackSize(kStackSize);
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();

    // Each task holds its thread until all have one, so that every thread
    // of the pool is started.
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    int done = 0;
    bool release = false;
    threadFailures = 0;
    previous = qInstallMessageHandler(noteThreadFailure);
    for (int i = 0; i < count; ++i) {
        pool->start([&] {
            std::unique_lock lock(mutex);
            ++holding;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            ++done;
            changed.notify_all();
        });
    }
    qInstallMessageHandler(previous);

    // Each task was given a thread of its own; a task whose thread did not
    // start never runs, so only the others are waited for.
    const int started = count - threadFailures;
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return holding == started; });
    release = true;
    changed.notify_all();
    changed.wait(lock, [&] { return done == started; });
    return threadFailures == 0;
}

}  // namespace

bool reserveThreadPool() {
    if (!reserve(QThreadPool::globalInstance())) return false;
    QThreadPool* painting = paintingPool();
    return !painting || reserve(painting);
}

}  // namespace netcost::ui
