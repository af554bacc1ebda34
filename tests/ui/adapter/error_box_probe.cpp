// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Shows the real error box once and answers it as the first argument says:
// "ok" (Enter), "cancel" (click on Cancel), "escape" or "close" (the window's
// close request). Prints "returned" if the box returned to its caller.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "adapter/error_box.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString answer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            std::puts("no box");
            std::exit(2);
        }
        if (answer == QLatin1String("ok")) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        } else if (answer == QLatin1String("cancel")) {
            box->button(QMessageBox::Cancel)->click();
        } else if (answer == QLatin1String("escape")) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        } else {
            box->close();
        }
    });
    netcost::ui::ErrorBox errorBox;
    errorBox.report("Division by zero");
    std::puts("returned");
    return 3;
}
