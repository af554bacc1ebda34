// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The main window at a display scale that gives a picture pixel a
// fractional number of device pixels (QT_SCALE_FACTOR 1.25 and 1.75, two
// CTest entries): presses and releases come as the window system gives
// them, at whole device pixels divided by the scale, and each lands on the
// picture pixel the window shows at that device pixel; the line drawn
// covers, on the window too, the picture pixels from the pressed one to the
// one before the released.
#include <QBackingStore>
#include <QtTest>

#include <map>
#include <set>

#include "controls/picture_view.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

namespace {

constexpr int kSide = 256;
constexpr int kLength = 150;  // 1 m at 150 pixels per inch and a scale of 1

// Each pixel of its own colour: (x, y, 0x80).
QImage everyPixelItsOwnColour() {
    QImage plan(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) plan.setPixel(x, y, qRgb(x, y, 0x80));
    return plan;
}

// The picture pixel the window shows at each device pixel of the area
// where the view has the picture.
std::map<std::pair<int, int>, QPoint> shownPixels(const QImage& window, const QRect& area) {
    std::map<std::pair<int, int>, QPoint> shown;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = window.pixel(x, y);
            if (qBlue(c) == 0x80) shown[{x, y}] = QPoint(qRed(c), qGreen(c));
        }
    return shown;
}

// A press or release as X11 gives it: a whole device pixel of the window,
// in Qt's coordinates the device pixel divided by the window's ratio.
void send(QWindow* window, QPoint device, QEvent::Type type) {
    const QPointF at = QPointF(device) / window->devicePixelRatio();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    static int time = 1000;
    time += 1000;  // never a double click
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, Qt::LeftButton, type, Qt::NoModifier, time);
}

// What the window holds for the screen: its backing store, repaints of
// parts included, in device pixels.
QImage onScreen(QWidget& window) {
    QPaintDevice* store = window.backingStore()->paintDevice();
    return store->devType() == QInternal::Image ? static_cast<QImage*>(store)->copy() : QImage();
}

}  // namespace

class ScaledPointerTest : public QObject {
    Q_OBJECT
private slots:
    void pressesLandOnThePixelShown();
};

void ScaledPointerTest::pressesLandOnThePixelShown() {
    netcost::test::RecordingReporter errors;
    TForm1 form{errors};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 60000));
    QWindow* window = form.windowHandle();
    const qreal ratio = window->devicePixelRatio();
    QVERIFY2(ratio != std::floor(ratio), "run with a fractional QT_SCALE_FACTOR");
    form.Image1->setPicture(everyPixelItsOwnColour());
    const QPoint origin = (QPointF(form.Image1->mapTo(&form, QPoint())) * ratio).toPoint();
    const QRect area(origin - QPoint(1, 1), QSize(kSide, kSide) * ratio + QSize(2, 2));
    // Every picture pixel is shown on at least one device pixel.
    const auto wholePicture = [&] {
        std::set<std::pair<int, int>> seen;
        for (const auto& [device, pixel] : shownPixels(onScreen(form), area)) seen.insert({pixel.x(), pixel.y()});
        return seen.size() == std::size_t{kSide * kSide};
    };
    QTRY_VERIFY_WITH_TIMEOUT(wholePicture(), 60000);
    const QImage before = onScreen(form);
    const auto shown = shownPixels(before, area);

    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 10; ++i) {
        // 11 and 23 device pixels apart: every phase of a device pixel
        // against the picture pixels' borders.
        const QPoint press = origin + QPoint(25 + 11 * i, 25 + 23 * i);
        const QPoint pixel = shown.at({press.x(), press.y()});
        const QPoint end = pixel + QPoint(kLength, 0);
        QPoint release;
        for (int x = press.x(); x <= area.right() && release.isNull(); ++x)
            if (shown.count({x, press.y()}) && shown.at({x, press.y()}) == end) release = QPoint(x, press.y());
        QVERIFY(!release.isNull());
        send(window, press, QEvent::MouseButtonPress);
        send(window, release, QEvent::MouseButtonRelease);
        QCOMPARE(form.Segment->text(), QStringLiteral("1"));
        for (int x = pixel.x(); x < end.x(); ++x) expected.insert({x, pixel.y()});
    }
    QVERIFY(errors.messages.isEmpty());

    std::set<std::pair<int, int>> drawn;
    const QImage& picture = form.Image1->picture();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (qBlue(picture.pixel(x, y)) != 0x80) drawn.insert({x, y});
    QCOMPARE(drawn, expected);

    // On the window each drawn pixel is drawn whole, and no other changed.
    QTRY_VERIFY_WITH_TIMEOUT(shownPixels(onScreen(form), area).size() < shown.size(), 60000);
    const QImage after = onScreen(form);
    const QRgb line = picture.pixel(expected.begin()->first, expected.begin()->second);
    for (const auto& [device, pixel] : shown) {
        const QRgb now = after.pixel(device.first, device.second);
        const bool isDrawn = expected.count({pixel.x(), pixel.y()}) > 0;
        if (now != (isDrawn ? line : before.pixel(device.first, device.second)))
            QFAIL(qPrintable(QStringLiteral("the device pixel (%1, %2) of the picture's pixel (%3, %4) shows %5")
                                 .arg(device.first).arg(device.second).arg(pixel.x()).arg(pixel.y())
                                 .arg(now, 8, 16)));
    }
}

QTEST_MAIN(ScaledPointerTest)
#include "scaled_pointer_test.moc"
