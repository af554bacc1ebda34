// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QAccessibleInterface>
#include <QLineEdit>

#include "controls/accessible_controls.h"
#include "controls/accessible_text.h"
#include "controls/field_edit.h"
#include "controls/figure_label.h"

using netcost::ui::TextSide;

namespace {

// Checks how text is cut into characters, words, sentences and lines for screen readers. A table
// tests textPiece alone, with the exact piece and its start and end; another test asks real
// controls, through Qt's accessibility interface, for every boundary, side and offset and checks
// rules that hold for any text. A last test makes sure a password field gives away no text. The
// controls' interfaces depend on installAccessibleControls, which runs before the tests.
constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
constexpr TextSide kSides[] = {TextSide::Before, TextSide::At, TextSide::After};

// Names the failing combination by its enum numbers, since one check inside the loops covers many.
QString describe(QAccessible::TextBoundaryType boundary, TextSide side, int offset) {
    return QStringLiteral("boundary %1, side %2, offset %3").arg(int(boundary)).arg(int(side)).arg(offset);
}

// Asks the text interface for every piece at every offset, the end and one
// beyond each end included: each answer is a piece of the text, and the
// piece at an offset inside the text holds it.
void checkEveryPiece(QAccessibleTextInterface* text) {
    // An end of -1 asks for the text up to its end; the size comparison below confirms that
    // nothing was cut off.
    const QString whole = text->text(0, -1);
    const int length = text->characterCount();
    QCOMPARE(whole.size(), length);
    // For "150" the offsets run from -1 to 4, so 6 boundaries, 3 sides and 6 offsets make 108
    // questions.
    for (QAccessible::TextBoundaryType boundary : kBoundaries) {
        for (TextSide side : kSides) {
            for (int offset = -1; offset <= length + 1; ++offset) {
                // -3 is neither a position nor the -1 of a refused offset, so a result that was
                // never written shows up.
                int start = -3, end = -3;
                const QString piece = side == TextSide::Before ? text->textBeforeOffset(offset, boundary, &start, &end)
                                      : side == TextSide::At   ? text->textAtOffset(offset, boundary, &start, &end)
                                                               : text->textAfterOffset(offset, boundary, &start, &end);
                const QString where = describe(boundary, side, offset);
                // The offset equal to length is still valid: it is where the cursor stands after
                // the last character.
                if (offset < 0 || offset > length) {
                    QVERIFY2(piece.isEmpty() && start == -1 && end == -1, qPrintable(where));
                    continue;
                }
                // start may equal end, for an empty piece such as the one before the first
                // character.
                QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
                QVERIFY2(piece == whole.mid(start, end - start), qPrintable(where));
                // The end offset is left out because no character stands there: a character piece
                // is empty at 3 in "150", while a word piece is 0 to 3.
                if (side == TextSide::At && offset < length)
                    QVERIFY2(start <= offset && offset < end, qPrintable(where));
            }
        }
    }
}

}  // namespace

class AccessibleTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the interfaces queried below come after
    // the installation.
    void initTestCase() { netcost::ui::installAccessibleControls(); }

    void pieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // Boundary and side travel as int, the type of their columns, and are cast back in
        // pieces(). The texts are read as UTF-8, but offsets count QString units, not bytes.
        const auto row = [](const char* name, const char* text, int offset, QAccessible::TextBoundaryType boundary,
                            TextSide side, const char* piece, int start, int end) {
            QTest::newRow(name) << QString::fromUtf8(text) << offset << int(boundary) << int(side)
                                << QString::fromUtf8(piece) << start << end;
        };
        using QA = QAccessible;
        row("char at 0", "150", 0, QA::CharBoundary, TextSide::At, "1", 0, 1);
        // Offset 3 is valid in "150" but holds no character, so the piece is empty at 3, not
        // refused with -1.
        row("char at the end is empty", "150", 3, QA::CharBoundary, TextSide::At, "", 3, 3);
        row("char before the end", "150", 3, QA::CharBoundary, TextSide::Before, "0", 2, 3);
        row("char after the last", "150", 2, QA::CharBoundary, TextSide::After, "", 3, 3);
        // Words differ from characters here: at the end, the last word is still the answer.
        row("word at the end is the last", "150", 3, QA::WordBoundary, TextSide::At, "150", 0, 3);
        row("a number with its separator is one word", "203,7", 2, QA::WordBoundary, TextSide::At, "203,7", 0, 5);
        // Five letters and the blank make 0 to 6, so the next word starts at 6 with no gap between
        // them.
        row("a word takes the blanks after it", "Новое название", 2, QA::WordBoundary, TextSide::At, "Новое ", 0, 6);
        row("word after", "Новое название", 2, QA::WordBoundary, TextSide::After, "название", 6, 14);
        // At 14, the end, the current word is the second one, 6 to 14, so the one before it is the
        // first.
        row("word before the end", "Новое название", 14, QA::WordBoundary, TextSide::Before, "Новое ", 0, 6);
        row("nothing after the last word", "Новое название", 14, QA::WordBoundary, TextSide::After, "", 14, 14);
        // The hyphen closes the first piece, 0 to 5, and stays with it.
        row("a hyphened word runs on", "Опто-волокно", 0, QA::WordBoundary, TextSide::At, "Опто-", 0, 5);
        row("sentence at the end", "Медь. Провод", 12, QA::SentenceBoundary, TextSide::At, "Провод", 6, 12);
        row("sentence before", "Медь. Провод", 8, QA::SentenceBoundary, TextSide::Before, "Медь. ", 0, 6);
        row("line at the end is the whole", "6,4", 3, QA::LineBoundary, TextSide::At, "6,4", 0, 3);
        row("nothing before the line", "6,4", 3, QA::LineBoundary, TextSide::Before, "", 0, 0);
        // Offset 0 is the end of an empty text and so valid: 0 and 0, while an offset past the end
        // gives -1 and -1, as in the next row.
        row("an empty text", "", 0, QA::WordBoundary, TextSide::At, "", 0, 0);
        row("beyond the end", "150", 4, QA::WordBoundary, TextSide::At, "", -1, -1);
    }
    void pieces() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(int, side);
        QFETCH(QString, piece);
        int start = -3, end = -3;
        QCOMPARE(netcost::ui::textPiece(text, offset, QAccessible::TextBoundaryType(boundary), TextSide(side), &start,
                                        &end),
                 piece);
        // QTEST compares the variable with the column of that name in the current row.
        QTEST(start, "start");
        QTEST(end, "end");
    }

    // The fields and the figures answer every piece, and a field's text is
    // one run of attributes, which a reader speaks whole.
    void everyControlAnswersEveryPiece() {
        QWidget window;
        auto* field = new netcost::ui::FieldEdit(QStringLiteral("150"), &window);
        auto* plain = new QLineEdit(QStringLiteral("Новое название. Второе"), &window);
        auto* empty = new QLineEdit(&window);
        auto* figure = new netcost::ui::FigureLabel(&window);
        figure->setFigure(QStringLiteral("203,7"));
        // The empty field is included on purpose: its only valid offset is 0, which is also its
        // end.
        for (QWidget* control : std::initializer_list<QWidget*>{field, plain, empty, figure}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible && accessible->textInterface());
            // A failed check returns only from the helper; the failure is recorded and the loop
            // goes on to the next control.
            checkEveryPiece(accessible->textInterface());
            if (QLineEdit* edit = qobject_cast<QLineEdit*>(control)) {
                QCOMPARE(accessible->role(), QAccessible::EditableText);
                QCOMPARE(accessible->text(QAccessible::Value), edit->text());
                QVERIFY(accessible->editableTextInterface());
                // At every offset the run must span the whole text, 0 to 3 for "150". The empty
                // field has no offset to ask about.
                for (int offset = 0; offset < edit->text().size(); ++offset) {
                    int start = -1, end = -1;
                    accessible->textInterface()->attributes(offset, &start, &end);
                    QCOMPARE(std::pair(start, end), std::pair(0, int(edit->text().size())));
                }
            }
        }
    }

    void aPasswordIsNotRead() {
        QLineEdit edit(QStringLiteral("secret"));
        edit.setEchoMode(QLineEdit::Password);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(accessible->state().passwordEdit);
        // The value shows one star for each of the six letters, so the length can be read but not
        // the text.
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("******"));
        // The text interface gives even less than the value: an empty text, without stars.
        QCOMPARE(accessible->textInterface()->text(0, -1), QString());
        int start = 0, end = 0;
        QCOMPARE(accessible->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(AccessibleTextTest)
#include "accessible_text_test.moc"
