// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "controls/material_group.h"

using netcost::ui::MaterialButton;
using netcost::ui::MaterialGroup;

namespace {

// Three buttons whose notifications record which button ran and which of the
// three read as checked at that moment ("C.." = the first one only).
struct Fixture {
    QWidget window;
    MaterialGroup group;
    std::array<MaterialButton*, 3> buttons{};
    QStringList log;

    Fixture() {
        const char* captions[] = {"Медь", "Алюминий", "Опто-волокно"};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new MaterialButton(group, &window);
            buttons[i]->setText(QString::fromUtf8(captions[i]));
            buttons[i]->setGeometry(0, 24 * (i + 1), 100, 19);
            group.add(buttons[i]);
        }
        buttons[0]->setChecked(true);
        group.onChange = [this](int index) {
            QString checked;
            for (auto* b : buttons) checked += b->isChecked() ? QLatin1Char('C') : QLatin1Char('.');
            log << QStringLiteral("%1:%2").arg(index).arg(checked);
        };
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, 60000))
            QTest::qFail("the window of the material group never became active", __FILE__, __LINE__);  // a fixture cannot return from the test
    }

    QString checked() const {
        QString s;
        for (auto* b : buttons) s += b->isChecked() ? QLatin1Char('C') : QLatin1Char('.');
        return s;
    }
};

}  // namespace

class MaterialGroupTest : public QObject {
    Q_OBJECT
private slots:
    void switchNotifiesLeavingThenPicked_data();
    void switchNotifiesLeavingThenPicked();
    void onlyTheCheckedButtonIsATabStop();
    void captionChangesTheWidthByWhatItsTextNeeds_data();
    void captionChangesTheWidthByWhatItsTextNeeds();
};

void MaterialGroupTest::switchNotifiesLeavingThenPicked_data() {
    QTest::addColumn<int>("start");     // the button checked before
    QTest::addColumn<QString>("input");  // click:N, space:N, or key:N:Up/Down
    // Expected entries in order: "0:C.." then "2:..." means that button 0 was announced while
    // still checked, and button 2 before its own check mark was set.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("after");
    QTest::newRow("click another") << 0 << "click:2" << QStringList{"0:C..", "2:..."} << "..C";
    QTest::newRow("click back") << 2 << "click:0" << QStringList{"2:..C", "0:..."} << "C..";
    // Picking the checked button again is no switch, so neither notification is due.
    QTest::newRow("click the checked one") << 1 << "click:1" << QStringList{} << ".C.";
    QTest::newRow("space on another") << 0 << "space:1" << QStringList{"0:C..", "1:..."} << ".C.";
    QTest::newRow("arrow down") << 0 << "key:0:Down" << QStringList{"0:C..", "1:..."} << ".C.";
    // Right moves on like Down, and Left moves back like Up.
    QTest::newRow("arrow right") << 1 << "key:1:Right" << QStringList{"1:.C.", "2:..."} << "..C";
    QTest::newRow("arrow up") << 2 << "key:2:Up" << QStringList{"2:..C", "1:..."} << ".C.";
    // Past either end the selection comes round: down from 2 gives 0, and left from 0 gives 2.
    QTest::newRow("arrow down wraps") << 2 << "key:2:Down" << QStringList{"2:..C", "0:..."} << "C..";
    QTest::newRow("arrow left wraps") << 0 << "key:0:Left" << QStringList{"0:C..", "2:..."} << "..C";
}

void MaterialGroupTest::switchNotifiesLeavingThenPicked() {
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(QStringList, log);
    QFETCH(QString, after);
    Fixture f;
    if (start != 0) {
        f.group.pick(f.buttons[start]);
        // Moving to the start button logged a switch of its own, which must not mix with the one
        // under test. Start 0 needs no move, as the fixture has already checked it.
        f.log.clear();
    }
    // "key:2:Up" splits into the kind of input, the button index and the arrow; the third part
    // exists for keys only.
    const QStringList parts = input.split(QLatin1Char(':'));
    MaterialButton* target = f.buttons[parts[1].toInt()];
    if (parts[0] == QLatin1String("click")) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (parts[0] == QLatin1String("space")) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Space);
    } else {
        target->setFocus();
        const Qt::Key key = parts[2] == QLatin1String("Up")     ? Qt::Key_Up
                            : parts[2] == QLatin1String("Down") ? Qt::Key_Down
                            : parts[2] == QLatin1String("Left") ? Qt::Key_Left
                                                                : Qt::Key_Right;
        QTest::keyClick(target, key);
    }
    QCOMPARE(f.log, log);
    QCOMPARE(f.checked(), after);
}

void MaterialGroupTest::onlyTheCheckedButtonIsATabStop() {
    Fixture f;
    // StrongFocus accepts Tab and clicks, ClickFocus clicks alone, so Tab enters the group at the
    // checked button. The policies have to move along with the selection.
    QCOMPARE(f.buttons[0]->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(f.buttons[1]->focusPolicy(), Qt::ClickFocus);
    f.buttons[0]->setFocus();
    QTest::keyClick(f.buttons[0], Qt::Key_Down);
    QVERIFY(f.buttons[1]->hasFocus());  // the arrow moves the focus with the selection
    QCOMPARE(f.buttons[1]->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(f.buttons[0]->focusPolicy(), Qt::ClickFocus);
}

namespace {

// The width the style gives a radio button of the button's font and caption.
int widthFor(const MaterialButton& like, const QString& caption) {
    // A plain radio button that is never shown, so the expected widths do not come from the code
    // under test. It needs the same font, since the size hint depends on it.
    QRadioButton probe;
    probe.setFont(like.font());
    probe.setText(caption);
    return probe.sizeHint().width();
}

}  // namespace

// The buttons start at widths of their own, not the style's (49 for "Медь",
// which the style may want wider or narrower); a caption changes the width
// only by what its text needs beyond the first one.
void MaterialGroupTest::captionChangesTheWidthByWhatItsTextNeeds_data() {
    QTest::addColumn<int>("made");  // the width the button is made with
    QTest::addColumn<QString>("first");
    QTest::newRow("copper at 49") << 49 << "Медь";
    QTest::newRow("aluminium at 82") << 82 << "Алюминий";
    QTest::newRow("optical fibre at 100") << 100 << "Опто-волокно";
}

void MaterialGroupTest::captionChangesTheWidthByWhatItsTextNeeds() {
    QFETCH(int, made);
    QFETCH(QString, first);
    Fixture f;
    MaterialButton* b = f.buttons[1];
    b->setText(first);
    // Text and geometry are set directly, not through setCaption(), which makes this caption at
    // this width the baseline for the changes below.
    b->setGeometry(0, 48, made, 19);

    b->setCaption(first);  // the same caption
    QCOMPARE(b->geometry(), QRect(0, 48, made, 19));

    const QString longer = QStringLiteral("Медный кабель высокой чистоты");
    b->setCaption(longer);
    QCOMPARE(b->text(), longer);
    // If the style wanted 60 for the first caption and 200 for the longer one, a button made at 49
    // would become 49 + 200 - 60 = 189.
    QCOMPARE(b->width(), made + widthFor(*b, longer) - widthFor(*b, first));
    QCOMPARE(b->height(), 19);
    // Setting the same caption twice must not add the difference twice.
    b->setCaption(longer);
    QCOMPARE(b->width(), made + widthFor(*b, longer) - widthFor(*b, first));

    b->setCaption(QString());  // never narrower than the indicator alone
    // With a style width of 60 for the first caption and 20 for none, 49 + 20 - 60 = 9 is too
    // narrow, so 20 applies.
    QCOMPARE(b->width(), std::max(made + widthFor(*b, QString()) - widthFor(*b, first), widthFor(*b, QString())));
    QVERIFY(b->width() > 0);

    // The made width has to return even after the minimum applied. Adding differences to the
    // current width would miss it: with the figures above, 20 + 60 - 20 gives 60 instead of 49.
    b->setCaption(first);
    QCOMPARE(b->geometry(), QRect(0, 48, made, 19));
    QCOMPARE(f.log, QStringList());  // captions notify nothing
}

QTEST_MAIN(MaterialGroupTest)
#include "material_group_test.moc"
