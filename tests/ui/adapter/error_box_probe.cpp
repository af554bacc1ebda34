// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Shows the real error box once and answers it as the first argument says:
// "ok" (Enter), "cancel" (click on Cancel), "escape" or "close" (the window's
// close request). Prints "returned" if the box returned to its caller.
// With "prepared" as second argument the box is made beforehand for a
// window that is up; a first report, answered with OK, brings a second one
// while it is up, answered with OK too, and the answer is given to a third.
// Each box shown prints "box", whether it is the prepared one, and its text's
// first line.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "adapter/error_box.h"

namespace {

// Once a box shows, prints what it is and calls then with it.
void whenShown(const netcost::ui::ErrorBox& errorBox, std::function<void(QMessageBox*)> then) {
    QTimer::singleShot(0, [&errorBox, then] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            std::puts("no box");
            std::exit(2);
        }
        std::printf("box %s %s\n", box == errorBox.prepared() ? "prepared" : "own",
                    box->text().section(QLatin1Char('\n'), 0, 0).toLocal8Bit().constData());
        then(box);
    });
}

void pressEnter(QMessageBox* box) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString answer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    netcost::ui::ErrorBox errorBox;
    QWidget window;
    if (argc > 2 && QByteArrayView(argv[2]) == "prepared") {
        window.show();
        errorBox.prepare(&window);
        whenShown(errorBox, [&errorBox](QMessageBox* outer) {
            whenShown(errorBox, pressEnter);
            errorBox.report("Nested");
            std::puts("nested returned");
            pressEnter(outer);
        });
        errorBox.report("Division by zero");
        std::puts("returned");
    }
    whenShown(errorBox, [answer](QMessageBox* box) {
        if (answer == QLatin1String("ok")) {
            pressEnter(box);
        } else if (answer == QLatin1String("cancel")) {
            box->button(QMessageBox::Cancel)->click();
        } else if (answer == QLatin1String("escape")) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        } else {
            box->close();
        }
    });
    errorBox.report("Out of memory");
    std::puts("returned");
    return 3;
}
