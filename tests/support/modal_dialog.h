#pragma once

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
    });
    timer->start();
}

}  // namespace netcost::test
