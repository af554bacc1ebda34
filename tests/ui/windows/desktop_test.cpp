// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Mouse events go through the window system interface, as real ones do.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include "controls/field_edit.h"
#include "controls/picture_view.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

namespace {

// The main window, shown, its errors recorded.
struct ShownWindow {
    // Declared before the form, which is given a reference to it: members are built in this order
    // and destroyed in reverse, so the reporter outlives the form.
    netcost::test::RecordingReporter errors;
    TForm1 form{errors};

    ShownWindow() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form, 60000))
            QTest::qFail("the main window was never exposed", __FILE__, __LINE__);  // a fixture cannot return from the test
    }
};

}  // namespace

// What a screen reader and a scaled screen see of the main window. The same
// binary runs at QT_SCALE_FACTOR 1 and 2 (two CTest entries).
class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirLabelsNames_data();
    void controlsCarryTheirLabelsNames();
    void aPicturePixelIsOneViewCoordinate();
    void figuresAndMaterialsAreReadAloud_data();
    void figuresAndMaterialsAreReadAloud();
};

void DesktopTest::controlsCarryTheirLabelsNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The control's object name serves as the row's name too, so a failure says which control it
    // was. The spoken names are Cyrillic and so are read as UTF-8.
    const auto row = [](const char* control, const char* name) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name);
    };
    row("Edit2", "Цена 1 метра");
    row("Edit3", "Затраты");
    row("ColorBox1", "Цвет линии");
    // Some names are put together from two labels: the prompt and the unit beside the field for
    // Edit5, the caption and the "(В метрах)" below it for Edit1.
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
    ShownWindow window;
    TForm1& form = window.form;
    auto* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // A drop-down list may be named by its value; then its label is the one
    // that labels it.
    QStringList heard{accessible->text(QAccessible::Name)};
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        heard << other->text(QAccessible::Name);
    // One match among the control's own name and the names of its labels is enough; a failure
    // prints all that was heard.
    QVERIFY2(heard.contains(name), qPrintable(heard.join(QLatin1String(" | "))));
}

void DesktopTest::aPicturePixelIsOneViewCoordinate() {
    ShownWindow window;
    TForm1& form = window.form;
    const QStringList& errors = window.errors.messages;
    form.Edit5->setText(QStringLiteral("100"));

    // The events go to the window, not to the view, so picture points are first mapped to the
    // form's coordinates.
    const auto at = [&](QPoint p) { return form.Image1->mapTo(&form, p); };
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, at({10, 10}));
    QTest::mouseMove(form.windowHandle(), at({100, 100}));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at({310, 410}));
    // From (10, 10) to (310, 410) is 300 across and 400 down, so 500 pixels, and 500 / 100 = 5.
    // The move by way of (100, 100) does not count.
    QCOMPARE(form.Segment->text(), QStringLiteral("5"));
    QVERIFY(errors.isEmpty());

    // On screen each picture pixel covers scale x scale device pixels of its
    // own colour: the line is not smeared into its white neighbours.
    const QImage shown = form.Image1->grab().toImage();
    // The grabbed image is in device pixels: at a scale factor of 2 it is twice as wide as the
    // view, and picture pixel (10, 10) covers (20, 20) to (21, 21).
    const int scale = qRound(shown.devicePixelRatio());
    QCOMPARE(shown.width(), form.Image1->width() * scale);
    const QImage& picture = form.Image1->picture();
    // The start of the line, its middle, the pixel right beside the middle, and a point far from
    // the line.
    for (const QPoint p : {QPoint(10, 10), QPoint(160, 210), QPoint(161, 210), QPoint(400, 300)}) {
        for (int dx = 0; dx < scale; ++dx)
            for (int dy = 0; dy < scale; ++dy)
                QCOMPARE(shown.pixelColor(p.x() * scale + dx, p.y() * scale + dy), picture.pixelColor(p));
    }
    // Without this a picture left all white would pass the loop above, since screen and picture
    // would still agree.
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::black));
}

// Each figure is found under its caption with the figure as its value; the
// materials are radio buttons.
void DesktopTest::figuresAndMaterialsAreReadAloud_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");  // for a button: "checked" or ""
    // The figures follow from the two segments drawn in the test at 100 pixels per inch and price
    // 2: 500 pixels are 5 and 150 pixels are 1,5, together 6,5, which cost 13.
    const auto row = [](const char* control, QAccessible::Role role, const char* name, const char* value) {
        QTest::newRow(control) << QString::fromLatin1(control) << role << QString::fromUtf8(name) << QString::fromUtf8(value);
    };
    row("Label3", QAccessible::StaticText, "Общая длина=", "6,5");
    row("Segment", QAccessible::StaticText, "Длина сегмента=", "1,5");
    row("Edit2", QAccessible::EditableText, "Цена 1 метра", "2");
    row("Edit3", QAccessible::EditableText, "Затраты", "13");
    row("Cuprum", QAccessible::RadioButton, "Медь", "checked");
    row("Aluminium", QAccessible::RadioButton, "Алюминий", "");
    row("Optic", QAccessible::RadioButton, "Опто-волокно", "");
}

void DesktopTest::figuresAndMaterialsAreReadAloud() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    ShownWindow window;
    TForm1& form = window.form;
    const QStringList& errors = window.errors.messages;
    form.Edit5->setText(QStringLiteral("100"));
    form.Edit2->setText(QStringLiteral("2"));
    // Pressed and released without a move in between; the length comes from the two end points.
    const auto segment = [&](QPoint from, QPoint to) {
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, form.Image1->mapTo(&form, from));
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, form.Image1->mapTo(&form, to));
    };
    segment({0, 0}, {300, 400});
    segment({300, 400}, {300, 250});
    QVERIFY(errors.isEmpty());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // A button has no value text to compare, so its state is read instead, and it must offer the
    // press action that a screen reader uses to choose it.
    if (role == QAccessible::RadioButton) {
        QVERIFY(accessible->state().checkable);
        // The state is a bit field, so it is turned into a bool to have the same type as the other
        // side of the comparison.
        QCOMPARE(bool(accessible->state().checked), value == QLatin1String("checked"));
        QVERIFY(accessible->actionInterface());
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    } else {
        QCOMPARE(accessible->text(QAccessible::Value), value);
    }
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
