// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QPaintEvent>
#include <QtTest>

#include <set>

#include "controls/picture_view.h"
#include "core/errors.h"

using netcost::ui::PictureView;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Takes the view's white ground as unpainted, so a line drawn in white would not be found. A null
// image has no rows and gives an empty set.
Pixels paintedPixels(const QImage& image) {
    Pixels painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) painted.insert({x, y});
    return painted;
}

// Records the rectangles the view is asked to repaint.
struct PaintRecorder : QObject {
    // The union of the regions of successive paint events, so a repaint split over several events
    // is still judged as a whole.
    QRegion painted;
    // Returns false for paint events too, so the view still gets them and paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

// Apart from the repaint test, the cases read the result back through picture() and need no shown
// window.
class PictureViewTest : public QObject {
    Q_OBJECT
private slots:
    void lineLeavesOutItsEndPoint_data();
    void lineLeavesOutItsEndPoint();
    void lineIsClippedToThePicture();
    void firstUseCreatesAWhiteSurfaceOfTheViewSize();
    void fillWhitensTheWholePicture();
    void pictureWithoutColourIsConverted();
    void drawingRepaintsOnlyTheTouchedRectangle();
};

// All points lie within 0 to 39 on both axes, inside the 40 by 40 view, so clipping cannot lessen
// the pixel count that is checked.
void PictureViewTest::lineLeavesOutItsEndPoint_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("same point") << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("one to the right") << QPoint(10, 10) << QPoint(11, 10);
    QTest::newRow("horizontal right") << QPoint(5, 20) << QPoint(30, 20);
    QTest::newRow("horizontal left") << QPoint(30, 20) << QPoint(5, 20);
    QTest::newRow("vertical down") << QPoint(7, 3) << QPoint(7, 33);
    QTest::newRow("vertical up") << QPoint(7, 33) << QPoint(7, 3);
    QTest::newRow("diagonal") << QPoint(2, 2) << QPoint(22, 22);
    QTest::newRow("anti-diagonal up") << QPoint(22, 30) << QPoint(2, 10);
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(37, 5);
    QTest::newRow("steep, backwards") << QPoint(30, 39) << QPoint(25, 1);
    QTest::newRow("shallow, backwards") << QPoint(39, 20) << QPoint(1, 25);
}

// The surface paints every pixel of the line but its end point: as many
// pixels as the longer side, the start among them, the end not.
void PictureViewTest::lineLeavesOutItsEndPoint() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    PictureView view;
    view.resize(40, 40);
    view.fillSurface();
    view.drawLine(from.x(), from.y(), to.x(), to.y());
    const Pixels painted = paintedPixels(view.picture());
    // A line has one pixel for each step along its longer side. From (30, 39) to (25, 1) the sides
    // are 5 and 38, so 38 pixels are expected.
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(int(painted.size()), length);
    QVERIFY(!painted.count({to.x(), to.y()}));
    // The "same point" row has length 0 and paints nothing, not even its start.
    if (length > 0) QVERIFY(painted.count({from.x(), from.y()}));
    for (const auto& [x, y] : painted)
        QVERIFY2(view.picture().pixelColor(x, y) == Qt::black, "drawn in the pen colour");
}

void PictureViewTest::lineIsClippedToThePicture() {
    PictureView view;
    view.resize(20, 10);
    view.fillSurface();
    view.setPenColour(Qt::red);
    // Runs over 40 columns, -10 to 29, of which the picture has 0 to 19, hence 20 pixels. The end
    // point left out, x = 30, lies outside, so the last column is painted too.
    view.drawLine(-10, 5, 30, 5);
    const Pixels painted = paintedPixels(view.picture());
    QCOMPARE(int(painted.size()), 20);
    QCOMPARE(view.picture().pixelColor(0, 5), QColor(Qt::red));
    QCOMPARE(view.picture().pixelColor(19, 5), QColor(Qt::red));
    view.drawLine(-50, -50, -10, -3);  // wholly outside: nothing, no fault
    QCOMPARE(paintedPixels(view.picture()).size(), painted.size());
}

void PictureViewTest::firstUseCreatesAWhiteSurfaceOfTheViewSize() {
    PictureView view;
    view.resize(568, 509);
    QVERIFY(view.picture().isNull());
    // A line of no length makes the surface but paints no pixel, so the check for white below sees
    // the fresh surface alone.
    view.drawLine(0, 0, 0, 0);
    QCOMPARE(view.picture().size(), QSize(568, 509));
    QVERIFY(paintedPixels(view.picture()).empty());
    view.resize(900, 900);  // the picture is never resized with the view
    view.fillSurface();
    QCOMPARE(view.picture().size(), QSize(568, 509));
}

void PictureViewTest::fillWhitensTheWholePicture() {
    PictureView view;
    // The size differs from that of the view, which is never resized here, so a fill that made a
    // new surface of the view's size would be noticed.
    QImage plan(300, 200, QImage::Format_RGB32);
    plan.fill(Qt::darkBlue);
    view.setPicture(plan);
    view.fillSurface();
    QCOMPARE(view.picture().size(), QSize(300, 200));
    QVERIFY(paintedPixels(view.picture()).empty());
}

// A grey or indexed scan must still show lines in their colour.
void PictureViewTest::pictureWithoutColourIsConverted() {
    PictureView view;
    for (QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_Mono}) {
        QImage plan(16, 16, QImage::Format_RGB32);
        plan.fill(Qt::white);
        view.setPicture(plan.convertToFormat(format));
        view.setPenColour(Qt::red);
        // The end point, x = 16, is just past the last column, so the whole of row 8 is drawn.
        view.drawLine(0, 8, 16, 8);
        QCOMPARE(view.picture().pixelColor(3, 8), QColor(Qt::red));
        // The row above the line must still be white, which shows that the picture's content
        // outlives the conversion.
        QCOMPARE(view.picture().pixelColor(3, 7), QColor(Qt::white));
    }
}

void PictureViewTest::drawingRepaintsOnlyTheTouchedRectangle() {
    PictureView view;
    view.resize(568, 509);
    view.fillSurface();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 60000));
    // Delivers paint events still pending from showing the window. The recorder is installed only
    // afterwards, or it would count the first full repaint as part of the line's.
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    view.drawLine(100, 100, 140, 120);
    // The repaint may come later through the event loop, so the test waits for it instead of
    // checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 60000);
    // Covers 98 to 142 across and 98 to 122 down: the line's own rectangle with two pixels to
    // spare on each side.
    QVERIFY2(QRect(98, 98, 45, 25).contains(recorder.painted.boundingRect()), "only around the line");
}

QTEST_MAIN(PictureViewTest)
#include "picture_view_test.moc"
