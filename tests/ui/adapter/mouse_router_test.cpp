// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Mouse events go through the window system interface, as real ones do.
#define QTEST_QPA_MOUSE_HANDLING
#include <QDialog>
#include <QtTest>

#include "adapter/mouse_router.h"

using netcost::MouseButton;
using netcost::ShiftState;
using netcost::ui::MouseRouter;

namespace {

// Sends mouse events to real windows and compares what a MouseRouter reports for one view with an
// expected log. The fixture builds the window, turns each callback into a line of text such as
// "down L 50,50 shift", and starts the router's watch once the window is up. One table plays
// presses and releases within that window; the other presses in a second window or a modal dialog
// and releases elsewhere. Positions are sent in window coordinates and logged in the view's own.
QString buttonName(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return QStringLiteral("L");
        case MouseButton::Right: return QStringLiteral("R");
        case MouseButton::Middle: return QStringLiteral("M");
        default: return QStringLiteral("X");
    }
}

// A window with the view at (100, 50), 200 x 150, and a control beside it.
struct Fixture {
    QWidget window;
    // The window owns both children as their Qt parent, so they are not deleted here.
    QWidget* elsewhere = new QWidget(&window);
    QWidget* view = new QWidget(&window);
    // Must stay below view, since members are initialised in the order of declaration.
    MouseRouter router{view};
    QStringList log;

    Fixture() {
        window.resize(400, 300);
        elsewhere->setGeometry(0, 0, 90, 300);
        view->setGeometry(100, 50, 200, 150);
        // Builds a callback for one label; down and up share the format, so a log line tells which
        // of the two was called. The lambdas hold this, so a Fixture must not be copied or moved.
        const auto record = [this](const char* what) {
            return [this, what](MouseButton b, ShiftState s, std::int32_t x, std::int32_t y) {
                QString line = QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(what), buttonName(b)).arg(x).arg(y);
                if (s.shift) line += QStringLiteral(" shift");
                if (s.doubleClick) line += QStringLiteral(" double");
                log << line;
            };
        };
        router.onDown = record("down");
        router.onUp = record("up");
        window.show();
        // qFail only records the failure: the constructor runs on and the test body still follows.
        if (!QTest::qWaitForWindowExposed(&window, 60000))
            QTest::qFail("the window the router watches was never exposed", __FILE__, __LINE__);  // a fixture cannot return from the test
        router.watchWindow();
    }
};

}  // namespace

class MouseRouterTest : public QObject {
    Q_OBJECT
private slots:
    void delivery_data();
    void delivery();
    void releaseFromAnotherWindow_data();
    void releaseFromAnotherWindow();
};

void MouseRouterTest::delivery_data() {
    // Steps: "press B x,y", "release B x,y" (B = L, R, M; S after it holds
    // Shift) or "double L x,y", in window coordinates. The view's origin is
    // at (100, 50).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("log");
    // The view's origin is taken off each point: 150,100 becomes 50,50 and 250,150 becomes
    // 150,100.
    QTest::newRow("left over the view")
        << QStringList{"press L 150,100", "release L 250,150"} << QStringList{"down L 50,50", "up L 150,100"};
    // A left press over the view keeps the button for it, so the release is reported even outside,
    // with negative coordinates: 50 - 100 = -50 and 10 - 50 = -40.
    QTest::newRow("left released outside, held for the view")
        << QStringList{"press L 150,100", "release L 50,10"} << QStringList{"down L 50,50", "up L -50,-40"};
    // The left button belongs to the place of its press; a release over the view alone reports
    // nothing.
    QTest::newRow("left pressed elsewhere")
        << QStringList{"press L 50,10", "release L 150,100"} << QStringList{};
    QTest::newRow("right over the view")
        << QStringList{"press R 150,100", "release R 160,110"} << QStringList{"down R 50,50", "up R 60,60"};
    // The right button is not held for the view: each of its events counts by where it happens, so
    // this release is dropped.
    QTest::newRow("right released elsewhere")
        << QStringList{"press R 150,100", "release R 50,10"} << QStringList{"down R 50,50"};
    // The same rule the other way round: an up can arrive without a down before it.
    QTest::newRow("right pressed elsewhere, released over the view")
        << QStringList{"press R 50,10", "release R 150,100"} << QStringList{"up R 50,50"};
    // While the left button is held, the right one is reported outside the view too, which it
    // would not be on its own.
    QTest::newRow("right outside while the left is held")
        << QStringList{"press L 150,100", "press R 50,10", "release R 50,10", "release L 50,20"}
        << QStringList{"down L 50,50", "down R -50,-40", "up R -50,-40", "up L -50,-30"};
    QTest::newRow("middle over the view")
        << QStringList{"press M 110,60", "release M 110,60"} << QStringList{"down M 10,10", "up M 10,10"};
    QTest::newRow("shift held")
        << QStringList{"press LS 150,100", "release LS 150,100"} << QStringList{"down L 50,50 shift", "up L 50,50 shift"};
    // One step yields four events. Only the second press carries the double mark; the release
    // after it does not.
    QTest::newRow("double click: the second press again")
        << QStringList{"double L 150,100"}
        << QStringList{"down L 50,50", "up L 50,50", "down L 50,50 double", "up L 50,50"};
}

void MouseRouterTest::delivery() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    Fixture f;
    // The native window handle exists only because the fixture has already shown the window.
    QWindow* window = f.window.windowHandle();
    for (const QString& step : steps) {
        // "press LS 150,100" splits into the action, the button with its Shift mark, and the
        // point. The first letter picks the button and a final S adds Shift; a letter other than L
        // or R means the middle button, and an action other than press or release a double click.
        const QStringList parts = step.split(QLatin1Char(' '));
        const QStringList xy = parts[2].split(QLatin1Char(','));
        const QPoint at(xy[0].toInt(), xy[1].toInt());
        const Qt::MouseButton button = parts[1].startsWith(QLatin1Char('L'))   ? Qt::LeftButton
                                       : parts[1].startsWith(QLatin1Char('R')) ? Qt::RightButton
                                                                               : Qt::MiddleButton;
        const Qt::KeyboardModifiers mods = parts[1].endsWith(QLatin1Char('S')) ? Qt::ShiftModifier : Qt::NoModifier;
        if (parts[0] == QLatin1String("press"))
            QTest::mousePress(window, button, mods, at);
        else if (parts[0] == QLatin1String("release"))
            QTest::mouseRelease(window, button, mods, at);
        else
            QTest::mouseDClick(window, button, mods, at);
    }
    // The whole log is compared, so an extra or reordered event fails as well as a lost one.
    QCOMPARE(f.log, log);
}

// The window system gives a release to the window where its button went
// down: here a second window of the program beside the first.
void MouseRouterTest::releaseFromAnotherWindow_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releasedAt");  // in the view; (-1, -1): in the other window
    QTest::addColumn<bool>("modal");         // a modal dialog is open meanwhile
    QTest::addColumn<QStringList>("log");
    QTest::newRow("right released over the view") << Qt::RightButton << QPoint(50, 60) << false << QStringList{"up R 50,60"};
    QTest::newRow("middle released over the view") << Qt::MiddleButton << QPoint(5, 6) << false << QStringList{"up M 5,6"};
    QTest::newRow("right released in its own window") << Qt::RightButton << QPoint(-1, -1) << false << QStringList{};
    // Unlike the right and middle buttons, a left release over the view needs its press there
    // first.
    QTest::newRow("left holds nothing pressed elsewhere") << Qt::LeftButton << QPoint(50, 60) << false << QStringList{};
    // The same release as in the first row, but an open modal dialog keeps it from the view.
    QTest::newRow("a modal dialog holds the program") << Qt::RightButton << QPoint(50, 60) << true << QStringList{};
}

void MouseRouterTest::releaseFromAnotherWindow() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(bool, modal);
    QFETCH(QStringList, log);
    Fixture f;
    QWidget other;
    // Placed 40 pixels clear of the first window's frame, so that the two do not overlap.
    other.setGeometry(f.window.frameGeometry().right() + 40, f.window.y(), 200, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other, 60000));
    // The modal dialog, when there is one, is the window pressed in.
    QDialog dialog;
    QWidget* pressed = &other;
    if (modal) {
        dialog.setGeometry(other.geometry().translated(0, 260));
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        pressed = &dialog;
    }
    // Events are sent in the coordinates of the window pressed in, so a point of the view goes
    // through the screen into that window and may fall outside it. The other case, 150,150, lies
    // inside the 200 x 200 window.
    const QPoint release = releasedAt == QPoint(-1, -1) ? QPoint(150, 150)
                                                        : pressed->mapFromGlobal(f.view->mapToGlobal(releasedAt));
    // Both events go to the same window, as a button held down keeps its window until the release.
    QTest::mousePress(pressed->windowHandle(), button, {}, QPoint(20, 20));
    QTest::mouseRelease(pressed->windowHandle(), button, {}, release);
    QCOMPARE(f.log, log);
}

QTEST_MAIN(MouseRouterTest)
#include "mouse_router_test.moc"
