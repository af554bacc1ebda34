// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Drawing one segment on a large plan against a small one, in the main
// window maximised: from the release of the mouse button through the line
// on the bitmap and the updated labels to the finished repaint. Every
// segment spans the whole visible picture, from one edge of the view to the
// opposite one, the most a line can touch. The same gestures run on a
// 48-megapixel picture and on one just as large as the view, in alternating
// blocks.
// Prints, for each size, every gesture's time in microseconds on one line,
// and on a second the part of it spent in the release handler (line and
// labels), before the repaint:
//   drawing_bench [GESTURES_PER_BLOCK [BLOCKS]]
// gives lines "SIZE total T1 T2 ..." and "SIZE handler H1 H2 ...".
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/field_edit.h"
#include "controls/picture_view.h"
#include "core/error_report.h"
#include "windows/unit1.h"

namespace {

struct CountingReporter : netcost::ErrorReporter {
    int errors = 0;
    void report(const std::string& message) override {
        ++errors;
        std::fprintf(stderr, "error: %s\n", message.c_str());
    }
};

// Counts the paints of the picture view, so that a gesture's time ends when
// its repaint has been done.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct Gesture {
    QPoint from, to;
};

// From one edge of the view to the opposite one, across and down in turn.
std::vector<Gesture> gestures(int count, QSize view) {
    QRandomGenerator random(2024);
    const int right = view.width() - 1, bottom = view.height() - 1;
    std::vector<Gesture> list;
    for (int i = 0; i < count; ++i) {
        const int a = static_cast<int>(random.bounded(i % 2 ? view.width() : view.height()));
        const int b = static_cast<int>(random.bounded(i % 2 ? view.width() : view.height()));
        if (i % 2)
            list.push_back({QPoint(a, 0), QPoint(b, bottom)});
        else
            list.push_back({QPoint(0, a), QPoint(right, b)});
    }
    return list;
}

// Delivers a button event to the main window as the window system would,
// without a round trip to it: the time is the program's.
void sendButton(QWindow* window, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

QImage plan(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int perBlock = argc > 1 ? std::atoi(argv[1]) : 200;
    const int blocks = argc > 2 ? std::atoi(argv[2]) : 5;

    CountingReporter reporter;
    Form1 = new TForm1(reporter);
    // Without a window manager (Xvfb) maximising is up to the program.
    Form1->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    Form1->showMaximized();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    QTest::qWait(200);  // the window manager's last resize
    Form1->Edit1->setText(QStringLiteral("2,5"));
    Form1->Edit2->setText(QStringLiteral("3,75"));
    PaintCounter counter;
    Form1->Image1->installEventFilter(&counter);
    QWindow* window = Form1->windowHandle();
    const QPoint origin = Form1->Image1->mapTo(Form1, QPoint(0, 0));

    const std::vector<Gesture> list = gestures(perBlock, Form1->Image1->size());
    std::fprintf(stderr, "view %d x %d\n", Form1->Image1->width(), Form1->Image1->height());
    // The small picture just covers the view, so that both show the same.
    const QSize view = Form1->Image1->size();
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"small", view.width(), view.height()}, {"large", 8000, 6000}};
    std::vector<double> times[2], handlerTimes[2];
    int unpainted = 0;  // gestures whose repaint never came

    for (int block = 0; block < blocks; ++block) {
        for (int s = 0; s < 2; ++s) {
            Form1->Image1->setPicture(plan(sizes[s].width, sizes[s].height));
            QCoreApplication::processEvents();
            for (const Gesture& g : list) {
                sendButton(window, QEvent::MouseButtonPress, origin + g.from);
                QCoreApplication::processEvents();
                QElapsedTimer timer;
                counter.paints = 0;
                timer.start();
                sendButton(window, QEvent::MouseButtonRelease, origin + g.to);
                const double handler = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
                while (counter.paints == 0 && timer.elapsed() < 1000) QCoreApplication::processEvents();
                const double micros = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
                if (counter.paints == 0) ++unpainted;
                if (block > 0) {  // the first block warms up
                    times[s].push_back(micros);
                    handlerTimes[s].push_back(handler);
                }
            }
        }
    }
    if (reporter.errors != 0 || unpainted != 0) {
        std::fprintf(stderr, "%d errors, %d gestures without a repaint\n", reporter.errors, unpainted);
        return 1;
    }
    for (int s = 0; s < 2; ++s) {
        for (const auto& [part, list] : {std::pair{"total", &times[s]}, std::pair{"handler", &handlerTimes[s]}}) {
            std::printf("%s %s", sizes[s].name, part);
            for (double t : *list) std::printf(" %.1f", t);
            std::printf("\n");
        }
    }
    delete Form1;
    Form1 = nullptr;
    return 0;
}
