// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QClipboard>
#include <QtTest>

#include "controls/field_edit.h"

using netcost::ui::FieldEdit;

namespace {

// An edit whose filter drops letters and turns "." into ",", and which
// records the text at each notification.
struct Fixture {
    QWidget window;
    // The window owns the edit as its child and deletes it with itself, so the fixture never does.
    FieldEdit* edit = new FieldEdit(QStringLiteral("0"), &window);
    QStringList seen;

    Fixture() { start(); }
    void start() {
        edit->onChange = [this] { seen << edit->text(); };
        // The key comes by reference, so writing to it changes what gets typed, and returning
        // false drops it. "." becomes "," first and then passes, being no lowercase letter.
        edit->keyFilter = [](char32_t& key) {
            if (key == U'.') key = U',';
            return !(key >= U'a' && key <= U'z');
        };
        window.show();
        window.activateWindow();
        // Typed keys need a focused field in an active window, so the focus is set only after this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
        edit->setFocus();
    }
};

}  // namespace

// Each test builds its own Fixture, so no text, handler or record carries over; only the clipboard
// is shared, and the tests that paste set it first.
class FieldEditTest : public QObject {
    Q_OBJECT
private slots:
    void setterNotifiesOnlyRealChanges();
    void typedKeysAreFilteredAndNotifyOncePerChange_data();
    void typedKeysAreFilteredAndNotifyOncePerChange();
    void altGrCharactersAreFiltered();
    void pastedTextIsNotFiltered();
    void pastingTheSameTextNotifiesNothing();
    void replacementWrittenWhileTypingIsSelectedForOverwriting();
    void writtenTextIsShownFromItsBeginning();
};

void FieldEditTest::setterNotifiesOnlyRealChanges() {
    Fixture f;
    f.edit->setFieldText(QStringLiteral("0"));
    QCOMPARE(f.seen, QStringList());
    f.edit->setFieldText(QStringLiteral("12,5"));
    QCOMPARE(f.seen, QStringList{QStringLiteral("12,5")});  // once, with the new text in place
    f.edit->setFieldText(QStringLiteral("12,5"));
    QCOMPARE(f.seen.size(), 1);
}

void FieldEditTest::typedKeysAreFilteredAndNotifyOncePerChange_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    // The edit starts with its whole text "0" selected.
    QTest::newRow("digits and a point") << "3.75" << "3,75" << 4;
    // The dropped letter must also leave the selected "0" in place.
    QTest::newRow("a letter changes nothing") << "x" << "0" << 0;
    QTest::newRow("letters between digits") << "1a2b" << "12" << 2;
    // Three changes: "1", "12", then "1" again.
    QTest::newRow("backspace") << "12\b" << "1" << 3;
    // The first backspace deletes the selected "0"; the second finds nothing to delete and must
    // not notify.
    QTest::newRow("backspace on the empty text") << "\b\b" << "" << 1;
}

void FieldEditTest::typedKeysAreFilteredAndNotifyOncePerChange() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, changes);
    Fixture f;
    f.edit->selectAll();
    for (QChar key : keys) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(f.edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(f.edit, QString(key));
    }
    QCOMPARE(f.edit->text(), text);
    QCOMPARE(f.seen.size(), changes);
}

// AltGr arrives as Ctrl+Alt on some systems; what it types is filtered too.
void FieldEditTest::altGrCharactersAreFiltered() {
    Fixture f;
    f.edit->selectAll();
    QTest::keyClick(f.edit, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("0"));
    QCOMPARE(f.seen, QStringList());
}

void FieldEditTest::pastedTextIsNotFiltered() {
    Fixture f;
    // The filter would alter this text twice over, dropping "abc" and turning "." into ",", so
    // finding it unchanged shows that a paste bypasses it.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc.5"));
    f.edit->selectAll();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("abc.5"));
    QCOMPARE(f.seen, QStringList{QStringLiteral("abc.5")});
}

void FieldEditTest::pastingTheSameTextNotifiesNothing() {
    Fixture f;
    // The paste replaces the selected "0" with an equal "0": an edit takes place, but the text
    // before and after is the same.
    QGuiApplication::clipboard()->setText(QStringLiteral("0"));
    f.edit->selectAll();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("0"));
    QCOMPARE(f.seen, QStringList());
}

// The handler puts "0" back into an emptied field; the next digit typed then
// replaces it instead of joining it.
void FieldEditTest::replacementWrittenWhileTypingIsSelectedForOverwriting() {
    Fixture f;
    f.edit->onChange = [&] {
        f.seen << f.edit->text();
        // This write calls the handler again from within itself; the nested call records "0",
        // finds the text not empty and stops there.
        if (f.edit->text().isEmpty()) f.edit->setFieldText(QStringLiteral("0"));
    };
    f.edit->setFieldText(QStringLiteral("7"));
    // Drops any selection and puts the cursor after "7", so that Backspace empties the field.
    f.edit->end(false);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.edit->text(), QStringLiteral("0"));
    QCOMPARE(f.seen, (QStringList{"7", "", "0"}));
    QTest::keyClicks(f.edit, QStringLiteral("5"));
    // An unselected "0" would have given "05" or "50".
    QCOMPARE(f.edit->text(), QStringLiteral("5"));
}

void FieldEditTest::writtenTextIsShownFromItsBeginning() {
    Fixture f;
    f.edit->resize(56, 23);
    // Without the focus the written text is left unselected with the cursor at its start, unlike
    // the "0" written during typing above.
    f.window.setFocus();  // the handler writes while the user is elsewhere
    f.edit->setFieldText(QStringLiteral("13,3333333333333"));
    QCOMPARE(f.edit->cursorPosition(), 0);
    QVERIFY(!f.edit->hasSelectedText());
}

QTEST_MAIN(FieldEditTest)
#include "field_edit_test.moc"
