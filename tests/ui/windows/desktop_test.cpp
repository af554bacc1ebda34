// Mouse events go through the window system interface, as real ones do.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include "field_edit.h"
#include "picture_view.h"
#include "recording_reporter.h"
#include "unit1.h"

// What a screen reader and a scaled screen see of the main window. The same
// binary runs at QT_SCALE_FACTOR 1 and 2 (two CTest entries).
class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirLabelsNames_data();
    void controlsCarryTheirLabelsNames();
    void aPicturePixelIsOneViewCoordinate();
};

void DesktopTest::controlsCarryTheirLabelsNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* control, const char* name) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name);
    };
    row("Edit2", "Цена 1 метра");
    row("Edit3", "Затраты");
    row("ColorBox1", "Цвет линии");
    row("Edit5", "Введите разрешение экрана (PPI) Пикселей/дюйм");
    row("Edit1", "Масштаб изображения (В метрах)");
    row("Label3", "Общая длина=");
    row("Segment", "Длина сегмента=");
    row("Cuprum", "Медь");
    row("Optic", "Опто-волокно");
}

void DesktopTest::controlsCarryTheirLabelsNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    netcost::test::RecordingReporter errors;
    TForm1 form(errors);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // A drop-down list may be named by its value; then its label is the one
    // that labels it.
    QStringList heard{accessible->text(QAccessible::Name)};
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        heard << other->text(QAccessible::Name);
    QVERIFY2(heard.contains(name), qPrintable(heard.join(QLatin1String(" | "))));
}

void DesktopTest::aPicturePixelIsOneViewCoordinate() {
    netcost::test::RecordingReporter errors;
    TForm1 form(errors);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Edit5->setText(QStringLiteral("100"));

    const auto at = [&](QPoint p) { return form.Image1->mapTo(&form, p); };
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, at({10, 10}));
    QTest::mouseMove(form.windowHandle(), at({100, 100}));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at({310, 410}));
    QCOMPARE(form.Segment->text(), QStringLiteral("5"));
    QVERIFY(errors.messages.isEmpty());

    // On screen each picture pixel covers scale x scale device pixels of its
    // own colour: the line is not smeared into its white neighbours.
    const QImage shown = form.Image1->grab().toImage();
    const int scale = qRound(shown.devicePixelRatio());
    QCOMPARE(shown.width(), form.Image1->width() * scale);
    const QImage& picture = form.Image1->picture();
    for (const QPoint p : {QPoint(10, 10), QPoint(160, 210), QPoint(161, 210), QPoint(400, 300)}) {
        for (int dx = 0; dx < scale; ++dx)
            for (int dy = 0; dy < scale; ++dy)
                QCOMPARE(shown.pixelColor(p.x() * scale + dx, p.y() * scale + dy), picture.pixelColor(p));
    }
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::black));
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
