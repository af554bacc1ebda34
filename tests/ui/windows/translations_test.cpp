/*
 * Checks, under a Russian locale, that dialogs and menus supplied by Qt show Russian while the
 * program's own fixed texts stay English. The translations are loaded before the main window is
 * made, and the later tests share that one window, using it as a parent or asking it for its
 * dialog, fields and menu entries. The dialogs are examined without being run, so nothing waits
 * for a person. Button and menu texts are gathered into lists, which a failed check prints joined
 * by bars.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "error_box.h"
#include "field_edit.h"
#include "load_progress_window.h"
#include "open_picture_dialog.h"
#include "qt_translations.h"
#include "recording_reporter.h"
#include "unit1.h"

namespace {

// The search goes through the whole object tree, so buttons inside a button box are found too.
// Mnemonic ampersands stay in the texts.
QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
    return texts;
}

// Qt puts a shortcut after a tab in the action's text, so "&Копировать\tCtrl+C" becomes
// "&Копировать" and the checks don't depend on the key bindings.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

}  // namespace

// Run with LANG=ru_RU.UTF-8: Qt's own parts speak Russian, the program's
// fixed English texts stay English.
class TranslationsTest : public QObject {
    Q_OBJECT

    netcost::test::RecordingReporter errors_;
    // Filled in initTestCase rather than at construction, because the translations must be in
    // place first.
    std::unique_ptr<TForm1> window_;

private slots:
    void initTestCase() {
        // A failure here keeps QtTest from running the test functions, which would have no meaning
        // in another language.
        QCOMPARE(QLocale::system().language(), QLocale::Russian);
        QVERIFY2(netcost::ui::loadQtTranslations(QLocale::system()),
                 "Qt's Russian translations (qt6-translations-l10n) are needed");
        window_ = std::make_unique<TForm1>(errors_);
    }

    void cleanupTestCase() { window_.reset(); }

    void theOpenDialogSpeaksRussianButKeepsItsTitleAndFilter() {
        netcost::ui::OpenPictureDialog& dialog = window_->openDialog();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open existing file"));
        QCOMPARE(dialog.nameFilters().front(), QStringLiteral("Графические файлы (*.bmp *.png *.jpg *.jpeg *.jpe *.gif)"));
        const QStringList buttons = buttonTexts(dialog);
        // The mnemonic may be present or absent, so both spellings pass.
        QVERIFY2(buttons.contains(QStringLiteral("&Открыть")) || buttons.contains(QStringLiteral("Открыть")),
                 qPrintable(buttons.join(QLatin1String(" | "))));
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(QLatin1String(" | "))));
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        // Only the absence of the English words is required; the exact Russian wording is left to
        // Qt.
        QVERIFY2(!lookIn->text().contains(QStringLiteral("Look in")), qPrintable(lookIn->text()));
    }

    void thePrintDialogSpeaksRussian() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, in the system's language, with no Qt buttons");
#endif
        QPrinter printer;
        QPrintDialog dialog(&printer, window_.get());
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(QLatin1String(" | "))));
        QVERIFY2(!buttons.contains(QStringLiteral("&Print")) && !buttons.contains(QStringLiteral("Print")),
                 qPrintable(buttons.join(QLatin1String(" | "))));
    }

    void theFieldsContextMenuSpeaksRussian() {
        // createStandardContextMenu hands the menu over to the caller, so the unique_ptr deletes
        // it.
        const std::unique_ptr<QMenu> menu(window_->Edit2->createStandardContextMenu());
        const QStringList actions = actionTexts(*menu);
        QVERIFY2(actions.contains(QStringLiteral("&Копировать")), qPrintable(actions.join(QLatin1String(" | "))));
        QVERIFY2(actions.contains(QStringLiteral("В&ставить")), qPrintable(actions.join(QLatin1String(" | "))));
    }

    void theErrorBoxKeepsItsEnglishButtons() {
        const auto box = netcost::ui::makeErrorBox(QStringLiteral("Division by zero"), window_.get());
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("&OK"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        QVERIFY(box->text().endsWith(QStringLiteral("Press Cancel to kill the program.")));
        // Where Qt's own standard button would have said so in Russian.
        QMessageBox plain;
        QCOMPARE(plain.addButton(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    }

    void theLongLoadWindowCancelsInRussian() {
        netcost::ui::LoadProgressWindow progress(QStringLiteral("/plans/plan.png"), window_.get());
        QCOMPARE(progress.buttons()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // The title is the file name without its folder: "/plans/plan.png" gives "plan.png".
        QCOMPARE(progress.windowTitle(), QStringLiteral("plan.png"));
    }

    void theMenuKeepsItsEnglishEntries() {
        QCOMPARE(window_->MenuItem3->text(), QStringLiteral("&Open"));
        QCOMPARE(window_->MenuItem7->text(), QStringLiteral("&About"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
