// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

namespace netcost::test {

// Once a modal dialog of type Dialog is up, runs act on it, then closes it
// if act did not, so that no test waits for a person. The dialog is looked
// for as long as only a hang would keep it away (two minutes); then act is
// not run, and the test's own check of what act found fails.
template <typename Dialog, typename Act>
void whenModal(Act act) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(120 * 1000);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired()) return;
        timer->stop();
        timer->deleteLater();
        if (!dialog) return;
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
        // act runs inside the dialog's event loop. On Windows two passes of
        // events nested after the close (QTest's key click on a window is a
        // press and a release, each followed by one) take both the loop's
        // interrupt and its wake-up message, and the loop would sleep until
        // the next message came to the thread, tens of seconds later or never.
        QAbstractEventDispatcher::instance()->interrupt();
    });
    timer->start();
}

}  // namespace netcost::test
