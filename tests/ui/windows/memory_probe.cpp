// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Preloaded into the real program (LD_PRELOAD) by tight_memory_test.py, it
// opens the picture NETCOST_PROBE_PICTURE as a user would (File -> Open,
// the name typed, Enter), then prints on standard output what came of it:
// "picture" when the load ended without a word, or "box " and the first
// line of an error box (one may also come instead of the open dialog),
// which it answers with OK once the display shows it drawn whole (the box
// drawn by itself, and what the display shows of its window, alike);
// " (not drawn)" follows the line when that does not come. It then checks that the window
// still works (File -> Open shows its dialog again, which it cancels), that
// the price typed before is still there, prints "working", and closes the
// main window. Last it prints "grown N" when the program's address space,
// each time measured with the open dialog on the screen, was N MiB larger
// after the load than before it. It needs nothing from the program but its menu texts and
// Qt's widgets.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "support/probe_menus.h"

namespace {

using netcost::probe::mainWindow;
using netcost::probe::menuItem;

// The price field: the one edit of the panel that holds "0" at start and
// takes any text; the probe marks it with a text of its own.
const QString kMark = QStringLiteral("17");

// The program's address space, in kiB.
long addressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').front().toLong();
    return -1;
}

// Whether the display shows the box as the box draws itself: a box whose
// drawing failed (no memory for its image or the display's shared memory)
// shows nothing, or what was there before.
bool drawnOnDisplay(QWidget* box) {
    QWindow* window = box->windowHandle();
    if (!window || !window->isExposed() || !box->screen()) return false;
    const QImage shown = box->screen()->grabWindow(box->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull() || drawn.isNull() || shown.size() != drawn.size()) return false;
    qint64 alike = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) alike += a[x] == b[x];
    }
    return alike * 100 >= qint64{drawn.width()} * drawn.height() * 99;
}

// A box is drawn within a few milliseconds; only a box that is never
// drawn takes this long (in 20-ms steps).
constexpr int kDrawnBound = 1500;

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

class Session : public QObject {
public:
    explicit Session(QObject* application) : QObject(application) {
        connect(&timer_, &QTimer::timeout, this, &Session::step);
        timer_.start(20);
    }

private:
    QLineEdit* price() const {
        QWidget* window = mainWindow();
        return window ? window->findChild<QLineEdit*>(QStringLiteral("Edit2")) : nullptr;
    }

    void step() {
        QWidget* modal = QApplication::activeModalWidget();
        // A box may also come instead of an open dialog, when there was no
        // memory for the dialog.
        if (stage_ < 5) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                const bool drawn = drawnOnDisplay(box);
                if (!drawn && ++waited_ < kDrawnBound) return;
                waited_ = 0;
                QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
                say(QStringLiteral("box ") + box->text().section(QLatin1Char('\n'), 0, 0) +
                    (ok && ok->isVisible() ? QString() : QStringLiteral(" (no OK button)")) +
                    (drawn ? QString() : QStringLiteral(" (not drawn)")));
                if (ok) ok->click();
                stage_ = stage_ < 3 ? 3 : 5;
                return;
            }
        }
        switch (stage_) {
        case 0:
            if (QAction* open = menuItem(QStringLiteral("Open")); open && price()) {
                price()->setText(kMark);
                QTimer::singleShot(0, open, &QAction::trigger);
                stage_ = 1;
            }
            break;
        case 1:
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                before_ = addressSpace();
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QString::fromLocal8Bit(qgetenv("NETCOST_PROBE_PICTURE")));
                static_cast<QDialog*>(dialog)->accept();
                stage_ = 2;
            }
            break;
        case 2:
            if (!modal && mainWindow() && QApplication::overrideCursor() == nullptr) {
                ++quiet_;
                if (quiet_ > 5) {  // the load has ended and nothing was reported
                    say(QStringLiteral("picture"));
                    stage_ = 3;
                }
            } else {
                quiet_ = 0;
            }
            break;
        case 3:
            if (!modal) {
                QTimer::singleShot(0, menuItem(QStringLiteral("Open")), &QAction::trigger);
                stage_ = 4;
            }
            break;
        case 4:
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                after_ = addressSpace();
                dialog->reject();
                stage_ = 5;
            }
            break;
        case 5:
            if (!modal) {
                if (price() && price()->text() == kMark) say(QStringLiteral("working"));
                if (before_ > 0 && after_ > 0) say(QStringLiteral("grown %1").arg((after_ - before_) / 1024));
                if (QWidget* window = mainWindow()) window->close();
                stage_ = 6;
            }
            break;
        default:
            break;
        }
    }

    QTimer timer_;
    int stage_ = 0;
    int quiet_ = 0;
    int waited_ = 0;
    long before_ = 0;
    long after_ = 0;
};

void startSession() { new Session(QCoreApplication::instance()); }

__attribute__((constructor)) void install() {
    if (std::getenv("NETCOST_PROBE_PICTURE")) qAddPreRoutine(startSession);
}

}  // namespace
