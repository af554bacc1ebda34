// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Preloaded into the real program (LD_PRELOAD) by leaves_no_trace_test.py,
// it does what a user of one session would: File -> Open and Cancel, File
// -> Print to the PDF file NETCOST_PROBE_PDF, then closes the main window.
// It needs nothing from the program but its menu texts (access keys aside); it gives up (exit
// code 3) after 60 seconds.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTimer>

#include <cstdlib>

#include "support/probe_menus.h"

namespace {

using netcost::probe::mainWindow;
using netcost::probe::menuItem;

class Session : public QObject {
public:
    explicit Session(QObject* application) : QObject(application) {
        connect(&timer_, &QTimer::timeout, this, &Session::step);
        timer_.start(20);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, [] { _exit(3); });
        watchdog_.start(60000);
    }

private:
    void step() {
        QWidget* modal = QApplication::activeModalWidget();
        switch (stage_) {
        case 0:
            if (QAction* open = menuItem(QStringLiteral("Open"))) {
                QTimer::singleShot(0, open, &QAction::trigger);  // runs its modal dialog in a loop of its own
                stage_ = 1;
            }
            break;
        case 1:
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->reject();
                stage_ = 2;
            }
            break;
        case 2:
            if (!modal) {
                QTimer::singleShot(0, menuItem(QStringLiteral("Print")), &QAction::trigger);
                stage_ = 3;
            }
            break;
        case 3:
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                    file->setText(QString::fromLocal8Bit(qgetenv("NETCOST_PROBE_PDF")));
                dialog->accept();
                stage_ = 4;
            }
            break;
        case 4:
            if (!modal) {
                if (QWidget* window = mainWindow()) window->close();
                stage_ = 5;
            }
            break;
        default:
            break;
        }
    }

    QTimer timer_;
    QTimer watchdog_;
    int stage_ = 0;
};

// Owned by the application, which is being made when this runs.
void startSession() { new Session(QCoreApplication::instance()); }

__attribute__((constructor)) void install() {
    if (std::getenv("NETCOST_PROBE_PDF")) qAddPreRoutine(startSession);
}

}  // namespace
