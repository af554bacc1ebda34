#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace netcost::test {

// Once a modal dialog of type Dialog is up, runs act on it, then closes it
// if act did not, so that no test waits for a person. Gives up after five
// seconds.
template <typename Dialog, typename Act>
void whenModal(Act act) {
    auto* timer = new QTimer;
    auto* tries = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        delete tries;
        if (!dialog) return;
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

}  // namespace netcost::test
