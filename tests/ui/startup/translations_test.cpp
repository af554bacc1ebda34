// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "adapter/error_box.h"
#include "controls/field_edit.h"
#include "support/modal_dialog.h"
#include "support/no_settings.h"
#include "controls/load_progress_window.h"
#include "controls/open_picture_dialog.h"
#include "startup/qt_translations.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

namespace {

// Builds the main window once with Qt's Russian translations in force and checks which texts turn
// Russian and which keep the program's own wording. The translations are loaded before the window
// is made, and the tests then share that window and its open dialog, so a folder set in the dialog
// by one test is still set for the next. The two helpers gather button and menu texts, which the
// tests search for an expected entry and print joined when it is absent.
QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
    return texts;
}

// Qt puts a shortcut after a tab in the text of an action, so "&Копировать\tCtrl+C" is cut to
// "&Копировать". The "&" of the mnemonic stays and belongs in the expected strings.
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
    // Declared after errors_, which it is built on, so that it is destroyed first.
    std::unique_ptr<TForm1> window_;

private slots:
    void initTestCase() {
        netcost::test::keepNoSettings();
        // Under another locale the run ends here: when initTestCase fails, Qt Test runs none of
        // the test functions.
        QCOMPARE(QLocale::system().language(), QLocale::Russian);
        QVERIFY2(netcost::ui::loadQtTranslations(QLocale::system()),
                 "Qt's Russian translations (qt6-translations-l10n) are needed");
        // Has to follow the loading, because widgets look up many of their texts while they are
        // being built.
        window_ = std::make_unique<TForm1>(errors_);
    }

    void cleanupTestCase() { window_.reset(); }

    void theOpenDialogSpeaksRussianButKeepsItsTitleAndFilter() {
        netcost::ui::OpenPictureDialog& dialog = window_->openDialog();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open existing file"));
        QCOMPARE(dialog.nameFilters().front(), QStringLiteral("Графические файлы (*.bmp *.png *.jpg *.jpeg *.jpe *.gif)"));
        const QStringList buttons = buttonTexts(dialog);
        // The translation may or may not carry a mnemonic, so both spellings pass.
        QVERIFY2(buttons.contains(QStringLiteral("&Открыть")) || buttons.contains(QStringLiteral("Открыть")),
                 qPrintable(buttons.join(QLatin1String(" | "))));
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(QLatin1String(" | "))));
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        // Asks only that the English is gone, which leaves the Russian wording to the translation.
        QVERIFY2(!lookIn->text().contains(QStringLiteral("Look in")), qPrintable(lookIn->text()));
        // The type of a folder in the list.
        auto* files = dialog.findChild<QFileSystemModel*>();
        QVERIFY(files);
        const QModelIndex folder = files->index(QDir::tempPath());
        // The file system model gathers file details in the background, so the type is polled
        // while events run.
        QTRY_COMPARE_WITH_TIMEOUT(files->type(folder), QStringLiteral("Папка"), 60000);
    }

    // At its default size, beside the preview, the list shows the name,
    // the size and the type of an ordinary file whole, in Russian too, and
    // beside the widest type of a picture.
    void theListShowsAnOrdinaryFileWhole() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString plan = QDir(root.path()).filePath(QStringLiteral("example-plan.png"));
        QVERIFY(QImage(900, 700, QImage::Format_RGB32).save(plan));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("plans")));
        const QString large = QDir(root.path()).filePath(QStringLiteral("survey of the north wing.png"));
        {
            // Only the length matters here, 738 * 1024 = 755712 bytes; no picture is written. The
            // block closes the file before the dialog lists it.
            QFile file(large);  // a size with many digits: 738,00 KiB
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(755712));
        }
        const QString bitmap = QDir(root.path()).filePath(QStringLiteral("hall.bmp"));  // Изображение Windows BMP
        QVERIFY(QImage(90, 70, QImage::Format_RGB32).save(bitmap));
        netcost::ui::OpenPictureDialog& dialog = window_->openDialog();
        dialog.setDirectory(root.path());
        // Set up before choose(), which brings up the dialog the checks need. A QVERIFY that fails
        // in here leaves only the lambda, but the failure still counts for the test.
        netcost::test::whenModal<netcost::ui::OpenPictureDialog>([&](netcost::ui::OpenPictureDialog* shown) {
            auto* details = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* model = shown->findChild<QFileSystemModel*>();
            QVERIFY(details && model);
            // Four rows are the three picture files and the folder "plans". Column 2 is the type,
            // which can arrive later than the row itself, and the widths below depend on it.
            QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(root.path())) == 4 &&
                                         !model->index(plan, 2).data().toString().isEmpty() &&
                                         !model->index(bitmap, 2).data().toString().isEmpty(), 60000);
            const QHeaderView* header = details->header();
            QTRY_VERIFY_WITH_TIMEOUT(header->sectionSize(1) > 0, 60000);
            // The type column has taken the room of the widest type.
            const QModelIndex bitmapType =
                details->model()->index(model->index(bitmap).row(), 2, details->rootIndex());
            QTRY_VERIFY_WITH_TIMEOUT(header->sectionSize(2) >= details->sizeHintForIndex(bitmapType).width(), 60000);
            for (const QString& path : {plan, large, bitmap, QDir(root.path()).filePath(QStringLiteral("plans"))}) {
                // Columns 0 to 2 are name, size and type; the date column after them may be cut
                // off.
                for (int column = 0; column < 3; ++column) {
                    // The row comes from the file system model but the cell from the view's model
                    // under its root, which relies on both numbering their rows alike.
                    const QModelIndex cell = details->model()->index(
                        model->index(path).row(), column, details->rootIndex());
                    const QString text = cell.data().toString();
                    // What the view draws the cell whole in: the text, the icon
                    // before a name, and the margins the style keeps around them.
                    const int needs = details->sizeHintForIndex(cell).width();
                    const QRect shownAt = details->visualRect(cell);
                    // Width alone is not enough: a cell that needs 120 px and has 130 at x = 300
                    // reaches 429, and so is cut off in a viewport 400 px wide.
                    QVERIFY2(shownAt.width() >= needs && details->viewport()->rect().contains(shownAt),
                             qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3 at %4")
                                            .arg(text).arg(needs).arg(shownAt.width()).arg(shownAt.x())));
                }
            }
        });
        dialog.choose();
    }

    void thePrintDialogSpeaksRussian() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, in the system's language, with no Qt buttons");
#endif
        QPrinter printer;
        // The dialog is not shown; its buttons exist once it is built.
        QPrintDialog dialog(&printer, window_.get());
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(QLatin1String(" | "))));
        QVERIFY2(!buttons.contains(QStringLiteral("&Print")) && !buttons.contains(QStringLiteral("Print")),
                 qPrintable(buttons.join(QLatin1String(" | "))));
    }

    void theFieldsContextMenuSpeaksRussian() {
        // The caller owns the menu, and the unique_ptr frees it also when a check returns early.
        // Copy is listed even with nothing selected, only disabled.
        const std::unique_ptr<QMenu> menu(window_->Edit2->createStandardContextMenu());
        const QStringList actions = actionTexts(*menu);
        QVERIFY2(actions.contains(QStringLiteral("&Копировать")), qPrintable(actions.join(QLatin1String(" | "))));
        QVERIFY2(actions.contains(QStringLiteral("В&ставить")), qPrintable(actions.join(QLatin1String(" | "))));
    }

    void theErrorBoxKeepsItsEnglishButtons() {
        const auto box = netcost::ui::makeErrorBox(QStringLiteral("Division by zero"), window_.get());
        // The buttons are found by their standard identity, so the box must keep Ok and Cancel as
        // standard buttons and change only their wording.
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("&OK"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        QVERIFY(box->text().endsWith(QStringLiteral("Press Cancel to kill the program.")));
        // Where Qt's own standard button would have said so in Russian.
        QMessageBox plain;
        // Shows that the translations are in force at this point; without it the English above
        // could come from their absence.
        QCOMPARE(plain.addButton(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    }

    void theLongLoadWindowCancelsInRussian() {
        netcost::ui::LoadProgressWindow progress(QStringLiteral("/plans/plan.png"), window_.get());
        QCOMPARE(progress.buttons()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // The title is the file name without its folders: "/plans/plan.png" gives "plan.png".
        QCOMPARE(progress.windowTitle(), QStringLiteral("plan.png"));
    }

    // The window was built after the translations were loaded, so the English here does not come
    // from the order of the two.
    void theMenuKeepsItsEnglishEntries() {
        QCOMPARE(window_->MenuItem3->text(), QStringLiteral("&Open"));
        QCOMPARE(window_->MenuItem7->text(), QStringLiteral("&About"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
