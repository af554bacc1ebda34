// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "core/errors.h"
#include "controls/field_edit.h"
#include "controls/open_picture_dialog.h"
#include "controls/picture_view.h"
#include "support/modal_dialog.h"
#include "support/no_settings.h"
#include "support/pdf_pages.h"
#include "support/recording_reporter.h"
#include "support/program_windows.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

using netcost::test::ProgramWindows;

using netcost::test::whenModal;
using netcost::ui::OpenPictureDialog;

namespace {

// What Open and Print must leave as they were: the figures in the fields
// and the values kept beside them.
struct Figures {
    // Compared as a list, so two snapshots match only if each text stands at the same position. A
    // field added to of() is covered by the comparison at once.
    QStringList texts;
    netcost::ModuleVariables variables;

    // Takes the texts and variables as they stand at the call. The snapshot has a ModuleVariables
    // object of its own, so a test takes one after usePlan() and before the command, then compares
    // it with a second one taken afterwards.
    static Figures of(const TForm1& window) {
        return {{window.Label3->text(), window.Segment->text(), window.Edit1->text(), window.Edit2->text(),
                 window.Edit3->text(), window.Edit5->text(), window.Cuprum->text()},
                window.variables()};
    }
    // The variables are compared one by one and exactly, with no tolerance, since a command that
    // leaves them alone has nothing to round. A variable not named here can change without any
    // test noticing, so extend the list along with ModuleVariables.
    bool operator==(const Figures& other) const {
        const auto& a = variables;
        const auto& b = other.variables;
        return texts == other.texts && a.Z == b.Z && a.S == b.S && a.PPI == b.PPI && a.CU == b.CU &&
               a.AL == b.AL && a.OP == b.OP && a.CL == b.CL && a.CL2 == b.CL2 && a.CL3 == b.CL3 &&
               a.MEMORY == b.MEMORY;
    }
};

// Stops at the first pixel that differs. The comparison includes alpha, so a transparent white
// pixel does not count as white. A null or empty picture has no pixels and gives true, which is
// why the cancel and failure tests check the size as well.
bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// The same size gives the same picture each time, so a test can call it again to get the expected
// value instead of keeping a copy. Neighbouring pixels differ in blue, which shows up a shift by
// one pixel: (3, 2) is 120, 120, 255 and (4, 2) is 160, 120, 0.
QImage checkered(int width, int height) {
    // The constructor leaves the pixels uninitialised; the loops below must write every one of
    // them.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 40 % 256, y * 60 % 256, (x + y) % 2 * 255));
    return picture;
}

// Each paint of a widget: "busy" or "idle" by the cursor at the time, and
// the size of the picture then shown.
struct PaintsSeen : QObject {
    QStringList seen;
    netcost::ui::PictureView* view;

    // Recording starts here, so paints before the construction are not in the list. Qt drops the
    // filter by itself when this object is destroyed at the end of the test.
    explicit PaintsSeen(netcost::ui::PictureView* v) : view(v) { view->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // A filter sees the event before the widget does, so the size noted is that of the picture
        // about to be drawn.
        if (event->type() == QEvent::Paint) {
            // Null when no override cursor is set, hence the check before its shape is read.
            const QCursor* cursor = QApplication::overrideCursor();
            const QSize size = view->picture().size();
            // Gives entries such as "busy 300x200", which the tests filter by their first word.
            seen << QStringLiteral("%1 %2x%3")
                        .arg(cursor && cursor->shape() == Qt::WaitCursor ? "busy" : "idle")
                        .arg(size.width())
                        .arg(size.height());
        }
        // False passes the event on; true would keep the view from painting at all.
        return false;
    }
};

// Types a name into the dialog, as a user would, and confirms it.
void typeAndOpen(OpenPictureDialog* dialog, const QString& name) {
    // This is the object name inside Qt's own file dialog. A native dialog has no such child, so
    // the helper depends on DontUseNativeDialog.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // On failure this leaves only the helper, with the dialog not accepted; the calling test is
    // marked failed but goes on.
    QVERIFY(edit);
    edit->setText(name);
    // accept() is protected in QFileDialog and public in QDialog, so the call goes through the
    // base class. It is virtual and still reaches the dialog's own override.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own takes the typed name
}

}  // namespace

// A test arms whenModal() before it runs a command, because the command does not return until its
// dialog has closed. Each test gets new program windows from init(), while the folder and the
// reporter are shared by all of them. File names must therefore differ between tests, above all
// those a test expects not to exist.
class MenuCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Declared before program_, which is built with a reference to it, so it is destroyed after
    // the windows. It receives the errors of commands started through their menu action; a handler
    // called directly throws HandlerError to the test instead.
    netcost::test::RecordingReporter reporter_;
    // Optional so that the windows can be made and destroyed around each test rather than living
    // as long as the test object.
    std::optional<ProgramWindows> program_;

    // A picture with something on it and figures other than the start ones.
    void usePlan(const QImage& plan) {
        // The figures are set after the picture, and a Figures snapshot has to be taken after this
        // whole function to serve as the state before a command.
        program_->window->Image1->setPicture(plan);
        program_->window->Edit2->setText(QStringLiteral("12"));
        program_->window->Label3->setText(QStringLiteral("3"));
        program_->window->Edit3->setText(QStringLiteral("36"));
    }

    QString write(const QString& name, const QImage& picture, const char* format) {
        const QString path = dir_.filePath(name);
        // QVERIFY cannot be used here because it returns without a value. qFatal ends the whole
        // run, since no test that needs the file could say anything useful.
        if (!picture.save(path, format)) qFatal("cannot write a test picture");
        return path;
    }

private slots:
    void initTestCase() {
        // Runs once ahead of the first init(), so before any program window exists.
        netcost::test::keepNoSettings();
        QVERIFY(dir_.isValid());
    }

    void init() {
        program_.emplace(reporter_);
        program_->window->show();
        // Paint and activation checks need a window that is really on screen; show() alone only
        // asks for it.
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get(), 60000));
        // The reporter outlives the windows of one test. Without this, messages of an earlier test
        // would break the exact comparisons of the message list.
        reporter_.messages.clear();
    }

    void cleanup() {
        // Runs after a failed test too, so the next init() does not start beside leftover windows.
        program_.reset();
    }

    void openShowsItsDialog() {
        OpenPictureDialog* shown = nullptr;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) {
            shown = dialog;
            // White before any file is chosen.
            QVERIFY(allWhite(program_->window->Image1->picture()));
        });
        program_->window->MenuItem3Click();
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Open existing file"));
        QCOMPARE(shown->nameFilters(), QStringList{QStringLiteral("Графические файлы (*.bmp *.png *.jpg *.jpeg *.jpe *.gif)")});
        // The name ends with the space that stands before the bracket in the full filter.
        QCOMPARE(OpenPictureDialog::kFilterName, QStringLiteral("Графические файлы "));
        QVERIFY(shown->testOption(QFileDialog::DontUseNativeDialog));
        // AnyFile lets the dialog accept a name that does not exist. The error then comes from the
        // command itself, as the failed-open tests expect, and not from a message box of the
        // dialog.
        QCOMPARE(shown->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(shown->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(&program_->window->openDialog(), shown);  // kept for the next Open
    }

    void thePreviewShowsTheSelectedPicture() {
        auto* dialog = &program_->window->openDialog();
        const QString plan = write(QStringLiteral("preview.png"), checkered(400, 200), "png");
        // Emitting the signal by hand stands in for selecting a file in the list.
        emit dialog->currentChanged(plan);
        // The preview is finished later, from the event loop. QTRY_VERIFY keeps that loop running
        // while it waits; a plain check would look too early.
        QTRY_VERIFY(!dialog->preview()->pending());
        QVERIFY(!dialog->preview()->pixmap().isNull());
        // The picture is 400 pixels wide, so this holds only if the preview was scaled down.
        QVERIFY(dialog->preview()->pixmap().width() <= 200);
        // A file that cannot be read must clear the preview. The pixmap of the first file is still
        // there at this point, so a stale one would be noticed.
        emit dialog->currentChanged(dir_.filePath(QStringLiteral("missing.png")));
        QTRY_VERIFY(!dialog->preview()->pending());
        QVERIFY(dialog->preview()->pixmap().isNull());
    }

    void openThenCancelLeavesTheAreaWhiteAndTheFiguresAsTheyWere() {
        usePlan(checkered(300, 200));
        const Figures before = Figures::of(*program_->window);
        whenModal<OpenPictureDialog>([](OpenPictureDialog* dialog) { dialog->reject(); });
        program_->window->MenuItem3Click();
        QCOMPARE(program_->window->Image1->picture().size(), QSize(300, 200));
        QVERIFY(allWhite(program_->window->Image1->picture()));
        QVERIFY(Figures::of(*program_->window) == before);
    }

    void openReplacesThePictureAndLinesGoIntoIt() {
        usePlan(checkered(300, 200));
        const Figures before = Figures::of(*program_->window);
        const QImage plan = checkered(40, 30);
        // BMP is stored without loss, so the pixel read back can be compared exactly.
        const QString path = write(QStringLiteral("plan.bmp"), plan, "bmp");
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) { typeAndOpen(dialog, path); });
        program_->window->MenuItem3Click();
        QCOMPARE(program_->window->Image1->picture().size(), plan.size());
        QCOMPARE(program_->window->Image1->picture().pixel(3, 2), plan.pixel(3, 2));
        QVERIFY(Figures::of(*program_->window) == before);

        // Drawing shows that the opened picture is the one in use. Pixel (5, 0) was 200, 0, 255 in
        // the plan, so red there can only come from the line.
        program_->window->Image1->setPenColour(Qt::red);
        program_->window->Image1->drawLine(0, 0, 10, 0);
        QCOMPARE(program_->window->Image1->picture().pixel(5, 0), qRgb(255, 0, 0));
    }

    void noCompletionListOutlivesTheDialog() {
        const QString path = write(QStringLiteral("typed.bmp"), checkered(8, 8), "bmp");
        QWidget* completions = nullptr;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit && edit->completer());
            // The list is a popup window of its own, so closing the dialog does not hide it as it
            // would a child widget. The pointer is kept to look at it afterwards.
            completions = edit->completer()->popup();
            completions->show();  // as while the name is typed
            typeAndOpen(dialog, path);
        });
        program_->window->MenuItem3Click();
        QVERIFY(completions);
        QVERIFY(!completions->isVisible());
    }

    // The rows fail at different stages: no file at all, a file refused for its extension, and one
    // with a known extension whose content cannot be decoded.
    void aFailedOpenKeepsThePreviousPictureWhitened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<QString>("message");     // %1: the full path
        QTest::newRow("typed name of no file") << "nothing.png" << QByteArray() << "Unable to open file \"%1\"";
        QTest::newRow("extension not ours") << "plan.pdf" << QByteArray("%PDF-1.4") << "Unknown picture extension";
        QTest::newRow("not a picture") << "plan.png" << QByteArray("not a picture") << "Unable to read image data";
    }

    void aFailedOpenKeepsThePreviousPictureWhitened() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir_.filePath(name);
        // Null and empty differ here: an empty but non-null array would create an empty file. The
        // file is closed at the end of this block, so its content is on disk before Open reads it.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        usePlan(checkered(300, 200));
        const Figures before = Figures::of(*program_->window);
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) { typeAndOpen(dialog, path); });
        // Stays empty if nothing is thrown, and the comparison below then fails, so an Open that
        // wrongly succeeds does not pass.
        QString failure;
        try {
            program_->window->MenuItem3Click();
        } catch (const netcost::HandlerError& error) {
            failure = QString::fromStdString(error.what());
        }
        // replace() changes message in place and returns it; the rows without %1 come through
        // unchanged.
        QCOMPARE(failure, message.replace(QStringLiteral("%1"), path));
        QCOMPARE(program_->window->Image1->picture().size(), QSize(300, 200));
        QVERIFY(allWhite(program_->window->Image1->picture()));
        QVERIFY(Figures::of(*program_->window) == before);
    }

    void anErrorOfOpenReachesTheErrorBox() {
        const QString path = dir_.filePath(QStringLiteral("gone.bmp"));
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) { typeAndOpen(dialog, path); });
        // Goes through the action, so the exception ends in the reporter. Calling MenuItem3Click()
        // here would throw it into the test.
        program_->window->MenuItem3->trigger();
        QCOMPARE(reporter_.messages, QStringList{QStringLiteral("Unable to open file \"%1\"").arg(path)});
    }

    // From the confirmed choice until the picture shows, the busy cursor is
    // up; the windows are painted again before decoding starts, so nothing of
    // the closed dialog stays on screen.
    void openShowsTheBusyCursorUntilThePictureIsShown() {
        usePlan(checkered(300, 200));
        const QString path = write(QStringLiteral("busy.bmp"), checkered(40, 30), "bmp");
        // Installed after usePlan(), so the old picture is already in the view when recording
        // starts.
        PaintsSeen paints(program_->window->Image1);
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) {
            QCOMPARE(QApplication::overrideCursor(), nullptr);  // not while choosing
            typeAndOpen(dialog, path);
        });
        program_->window->MenuItem3Click();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(program_->window->Image1->picture().size(), QSize(40, 30));
        // Painted busy with the old picture (before decoding), last with the new one.
        const QStringList busy = paints.seen.filter(QStringLiteral("busy"));
        // One busy paint could not show both the old and the new picture. On failure the whole
        // list of paints is printed.
        QVERIFY2(busy.size() >= 2, qPrintable(paints.seen.join(QLatin1String(", "))));
        // Open whitens the old picture but keeps its size, so 300x200 still identifies it.
        QCOMPARE(busy.first(), QStringLiteral("busy 300x200"));
        QCOMPARE(busy.last(), QStringLiteral("busy 40x30"));
    }

    void aFailedOpenGivesTheCursorBack() {
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* dialog) { typeAndOpen(dialog, dir_.filePath("none.bmp")); });
        program_->window->MenuItem3->trigger();
        QCOMPARE(reporter_.messages.size(), 1);
        // Override cursors form a stack, so null means that each one set has been taken back, on
        // the error path as well.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void printShowsTheBusyCursorWhileItRenders() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, which a test can neither see nor answer");
#endif
        usePlan(checkered(30, 20));
        PaintsSeen paints(program_->window->Image1);
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            // This is the object name of the file field in Qt's own print dialog.
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(dir_.filePath("busy.pdf"));
            dialog->accept();
        });
        program_->window->MenuItem4Click();
        QVERIFY(QFile::exists(dir_.filePath("busy.pdf")));
        QVERIFY(!paints.seen.filter(QStringLiteral("busy")).isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void shortcutsRunTheirCommands() {
        // The main window active again after each dialog, as the window
        // system makes it.
        const auto active = [this] {
            // Shortcuts need an active window, and activateWindow() is only a request to the
            // window system. The lambda therefore waits and returns whether it was granted.
            program_->window->activateWindow();
            return QTest::qWaitFor([this] { return QApplication::activeWindow() == program_->window.get(); }, 60000);
        };
        bool opened = false, printing = false;
        QVERIFY(active());
        whenModal<OpenPictureDialog>([&](OpenPictureDialog*) { opened = true; });
        QTest::keyClick(program_->window.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(opened);
        QVERIFY(active());
#if !defined(Q_OS_WIN)  // Windows shows its own print dialog, which a test cannot answer
        whenModal<QPrintDialog>([&](QPrintDialog*) { printing = true; });
        QTest::keyClick(program_->window.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(printing);
        // Still open here, so the later check that it is hidden can be put down to Ctrl+Q.
        QVERIFY(program_->window->isVisible());
        QVERIFY(active());
#else
        Q_UNUSED(printing);
#endif
        QTest::keyClick(program_->window.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!program_->window->isVisible());
        QVERIFY(reporter_.messages.isEmpty());
    }

    void printThenCancelPrintsNothing() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, which a test can neither see nor answer");
#endif
        usePlan(checkered(30, 20));
        const Figures before = Figures::of(*program_->window);
        const QString pdf = dir_.filePath(QStringLiteral("cancelled.pdf"));
        bool shown = false;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            shown = true;
            QCOMPARE(dialog->parentWidget(), program_->window.get());
            // The printer is pointed at a file before the cancel, so that a print started in spite
            // of it would leave something to find.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            dialog->reject();
        });
        program_->window->MenuItem4Click();
        QVERIFY(shown);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(program_->window->Image1->picture(), checkered(30, 20));
        QVERIFY(Figures::of(*program_->window) == before);
    }

    void printToAPdfFilePutsThePictureOnOnePage() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, which a test can neither see nor answer");
#endif
        // Without the tool the test fails rather than being skipped.
        QVERIFY2(netcost::test::canRasterise(), "pdftocairo (poppler-utils) is needed to look at the page");
        const QImage plan = checkered(30, 20);
        usePlan(plan);
        program_->window->Image1->setPenColour(Qt::red);
        // Row 19 is the last of the 20, so the line also shows that the bottom edge of the picture
        // reaches the page.
        program_->window->Image1->drawLine(0, 19, 30, 19);
        const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
        int dpi = 0;
        QPoint origin;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(file);
            file->setText(pdf);
            dialog->accept();
            // Read after accept(), which applies the choices made in the dialog to the printer.
            // The paint area's corner is where the picture is expected on the page.
            dpi = dialog->printer()->resolution();
            origin = dialog->printer()->pageLayout().paintRectPixels(dpi).topLeft();
        });
        program_->window->MenuItem4Click();
        QVERIFY(reporter_.messages.isEmpty());

        // Whole printer pixels per picture pixel, rounded down: 1200 dpi on a 96 dpi screen gives
        // 12, and the 30 x 20 plan covers 360 x 240. If the handler never set dpi, the scale is 0
        // and the next check fails.
        const int scale = dpi / program_->window->logicalDpiX();
        QVERIFY(scale >= 1);
        const QList<QImage> pages = netcost::test::rasterise(pdf, dpi, QRect(origin, plan.size() * scale));
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.front();
        // The origin and its neighbour, a point inside, the right edge just above the line, and a
        // point on the line.
        for (const QPoint pixel : {QPoint(0, 0), QPoint(1, 0), QPoint(7, 3), QPoint(29, 18), QPoint(12, 19)}) {
            QCOMPARE(page.pixel(pixel * scale), program_->window->Image1->picture().pixel(pixel));
            // The opposite corner of the same block. At scale 12, pixel (7, 3) is checked at (84,
            // 36) and (95, 47), so a blurred or slightly wrong enlargement fails.
            QCOMPARE(page.pixel(pixel * scale + QPoint(scale - 1, scale - 1)), program_->window->Image1->picture().pixel(pixel));
        }
        QCOMPARE(page.pixel(QPoint(12, 19) * scale), qRgb(255, 0, 0));  // the line prints with the plan
    }

    void aPrintToAFileThatCannotBeWrittenSaysSo() {
#if defined(Q_OS_WIN)
        QSKIP("Windows shows its own print dialog, which a test can neither see nor answer");
#endif
        usePlan(checkered(30, 20));
        const Figures before = Figures::of(*program_->window);
        // The folder is never created, so the file cannot be opened for writing.
        const QString pdf = dir_.filePath(QStringLiteral("no-such-folder/printed.pdf"));
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dialog->accept();
        });
        program_->window->MenuItem4->trigger();
        QCOMPARE(reporter_.messages,
                 QStringList{QStringLiteral("Unable to start the print job: cannot write the file \"%1\"").arg(pdf)});
        QCOMPARE(program_->window->Image1->picture(), checkered(30, 20));
        QVERIFY(Figures::of(*program_->window) == before);
    }

    void exitClosesTheMainWindow() {
        program_->window->MenuItem5Click();
        QVERIFY(!program_->window->isVisible());
    }

    void aboutIsShownWithoutModalityAndComesToTheFront() {
        program_->window->MenuItem7Click();
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Puts the main window in front again, so that the second command has to raise the About
        // window that is already open.
        program_->window->activateWindow();
        program_->window->MenuItem7Click();
        QVERIFY(Form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form2, 60000));
    }

    void changeCaptionHoldsTheProgramUntilClosed() {
        // About is open as well, so there is a second window for the application-wide modality to
        // hold.
        program_->window->MenuItem7Click();
        bool modal = false;
        whenModal<TForm3>([&](TForm3* dialog) {
            // Checked while the dialog is up. The flag also stays false if the handler never runs,
            // so one check after the command covers both cases.
            modal = dialog == Form3 && dialog->windowModality() == Qt::ApplicationModal;
            QCOMPARE(dialog->Edit1->text(), program_->window->Cuprum->text());
            // ChangeClick() returns only once the dialog is closed.
            dialog->close();
        });
        program_->window->ChangeClick();
        QVERIFY(modal);
        QVERIFY(!Form3->isVisible());
        QVERIFY(reporter_.messages.isEmpty());
    }
};

// Creates the QApplication that widgets need before it runs the tests.
QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
