// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The open dialog on its own: it fits the screen at any scale, takes a
// typed name as it stands, and previews what is chosen in it without ever
// decoding more than a preview needs. Runs at scale 1, 2 and 3.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "controls/open_picture_dialog.h"
#include "support/modal_dialog.h"
#include "support/no_settings.h"

using netcost::test::whenModal;
using netcost::ui::OpenPictureDialog;

namespace {

void type(OpenPictureDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
}

QLineEdit* nameField(OpenPictureDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QWidget* completions(OpenPictureDialog* dialog) {
    QLineEdit* field = nameField(dialog);
    return field && field->completer() ? field->completer()->popup() : nullptr;
}

// Keys as the window system brings them: to the dialog's window, from where
// they reach the focused field, or the completion list while it is up.
void typeKeys(OpenPictureDialog* dialog, const QString& text) {
    for (const QChar c : text) QTest::keyClick(dialog->windowHandle(), c.toLatin1());
}

void pressReturn(OpenPictureDialog* dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Return); }

// The dialog as a user meets it: active, its name field focused.
bool readyForKeys(OpenPictureDialog* dialog) {
    if (!QTest::qWaitForWindowActive(dialog, 60000)) return false;
    return QTest::qWaitFor([dialog] { return QApplication::focusWidget() == nameField(dialog); }, 60000);
}

QString writePicture(const QString& path, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < size.width(); ++x) picture.setPixel(x, size.height() / 2, qRgb(200, 0, 0));
    if (!picture.save(path)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

class OpenPictureDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        netcost::test::keepNoSettings();
        QVERIFY(dir_.isValid());
    }

    void fitsTheScreenWithItsButtonsOnIt() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        OpenPictureDialog dialog(&window);
        bool checked = false;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            const QRect screen = shown->screen()->availableGeometry();
            QVERIFY2(screen.contains(shown->frameGeometry()),
                     qPrintable(QStringLiteral("dialog %1,%2 %3x%4 on a screen of %5x%6")
                                    .arg(shown->frameGeometry().x())
                                    .arg(shown->frameGeometry().y())
                                    .arg(shown->frameGeometry().width())
                                    .arg(shown->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
            const auto* buttons = shown->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            QCOMPARE(buttons->buttons().size(), 2);
            for (const QAbstractButton* button : buttons->buttons()) {
                QVERIFY(button->isVisible());
                QVERIFY(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())));
            }
            checked = true;
        });
        QCOMPARE(dialog.choose(), QString());
        QVERIFY(checked);
    }

    void aTypedNameIsTakenAsItStands_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a double quote") << "quo\"te.png";
        QTest::newRow("two quoted names") << "\"a.png\" \"b.png\"";
        QTest::newRow("blanks around") << " plan .png ";
        QTest::newRow("brackets and a star") << "plan (1) [*].png";
        QTest::newRow("a backslash") << "back\\slash.png";
    }

    void aTypedNameIsTakenAsItStands() {
        QFETCH(QString, name);
        OpenPictureDialog dialog;
        dialog.setDirectory(dir_.path());
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            type(shown, name);
            shown->accept();
        });
        QCOMPARE(dialog.choose(), QDir(dir_.path()).absoluteFilePath(name));
    }

    void aTypedFolderIsOpened() {
#if defined(Q_OS_WIN)
        QSKIP("a Windows file name cannot hold a double quote");
#endif
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("plans \"old\"")));
        OpenPictureDialog dialog;
        dialog.setDirectory(dir_.path());
        QString shownFolder;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            type(shown, QStringLiteral("plans \"old\""));
            shown->accept();
            QVERIFY(shown->isVisible());
            shownFolder = shown->directory().absolutePath();
        });
        QCOMPARE(dialog.choose(), QString());
        QCOMPARE(shownFolder, QDir(dir_.path()).absoluteFilePath(QStringLiteral("plans \"old\"")));
    }

    void theFileChosenLastIsPreviewedWhenTheDialogReopens() {
        const QString plan = writePicture(dir_.filePath(QStringLiteral("last.png")), QSize(400, 300));
        OpenPictureDialog dialog;
        dialog.setDirectory(dir_.path());
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            type(shown, QStringLiteral("last.png"));
            shown->accept();
        });
        QCOMPARE(dialog.choose(), plan);
        bool previewed = false;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            QTRY_VERIFY(!shown->preview()->pending());
            previewed = !shown->preview()->pixmap().isNull();
        });
        dialog.choose();
        QVERIFY(previewed);
    }

    // Beyond what a preview decodes, the size alone is shown.
    void aLargePictureIsPreviewedByItsSize() {
        const QString plan = writePicture(dir_.filePath(QStringLiteral("large.png")), QSize(3000, 2000));
        OpenPictureDialog dialog;
        emit dialog.currentChanged(plan);
        QTRY_VERIFY(!dialog.preview()->pending());
        QVERIFY(dialog.preview()->pixmap().isNull());
        QCOMPARE(dialog.preview()->text(), QStringLiteral("3000 x 2000"));
        const QString jpeg = writePicture(dir_.filePath(QStringLiteral("large.jpg")), QSize(3000, 2000));
        emit dialog.currentChanged(jpeg);  // decoded at an eighth of its size
        QTRY_VERIFY(!dialog.preview()->pending());
        QVERIFY(!dialog.preview()->pixmap().isNull());
        QVERIFY(dialog.preview()->pixmap().width() <= 180);
        QCOMPARE(dialog.preview()->toolTip(), QStringLiteral("3000 x 2000"));
    }

    // Scaled to the preview's square it would be less than a pixel wide.
    void aThinPictureHasAPreview() {
        const QString strip = writePicture(dir_.filePath(QStringLiteral("strip.png")), QSize(2, 1500));
        OpenPictureDialog dialog;
        emit dialog.currentChanged(strip);
        QTRY_VERIFY(!dialog.preview()->pending());
        QCOMPARE(dialog.preview()->pixmap().size(), QSize(1, 180));
    }

    // A name typed key by key and confirmed with Return is opened as it
    // stands, whatever the dialog learns meanwhile: the listing of the
    // folder, the file chosen last time, the names that complete it. The
    // names are typed relative to the folder shown, so that what completes
    // them is the test's own folder, not a shared and busy one such as /tmp.
    void aTypedNameIsOpenedWhateverArrivesMeanwhile_data() {
        QTest::addColumn<bool>("chooseOneFirst");   // the last choice is preselected
        QTest::addColumn<bool>("awaitTheListing");  // Return after the folder's listing came in
        QTest::addColumn<bool>("awaitCompletions"); // Return while the completion list is up
        QTest::newRow("Return at once") << false << false << false;
        QTest::newRow("Return at once after a choice") << true << false << false;
        QTest::newRow("Return after the listing") << false << true << false;
        QTest::newRow("Return after the listing and a choice") << true << true << false;
        QTest::newRow("Return on the completion list") << false << true << true;
        QTest::newRow("Return on the completion list after a choice") << true << true << true;
    }

    void aTypedNameIsOpenedWhateverArrivesMeanwhile() {
        QFETCH(bool, chooseOneFirst);
        QFETCH(bool, awaitTheListing);
        QFETCH(bool, awaitCompletions);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        QVERIFY(top.mkpath(QStringLiteral("img/one/m1.png")));
        writePicture(top.filePath(QStringLiteral("m1.png")), QSize(8, 8));
        const QString wanted = writePicture(top.filePath(QStringLiteral("img/one/m1.png/m1.png")), QSize(8, 8));
        const QString last = writePicture(top.filePath(QStringLiteral("img/one/m1.png/m2.png")), QSize(8, 8));
        OpenPictureDialog dialog;
        dialog.setDirectory(top.path());
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
        if (chooseOneFirst) {
            whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
                QVERIFY(readyForKeys(shown));
                typeKeys(shown, top.relativeFilePath(last));
                pressReturn(shown);
            });
            QCOMPARE(dialog.choose(), last);
        }
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            QVERIFY(readyForKeys(shown));
            typeKeys(shown, top.relativeFilePath(wanted));
            if (awaitTheListing)
                QTRY_VERIFY_WITH_TIMEOUT(listed.contains(QVariantList{QFileInfo(wanted).path()}), 60000);
            if (awaitCompletions) QTRY_VERIFY_WITH_TIMEOUT(completions(shown)->isVisible(), 60000);
            pressReturn(shown);
        });
        QCOMPARE(dialog.choose(), wanted);
        QVERIFY(!completions(&dialog)->isVisible());
    }

    // The listing of a folder arrives after Return has closed the dialog,
    // and after a typed folder has opened: no completion list comes up for
    // it, over the window or the dialog, to take the next keys.
    void aLateListingBringsNoCompletionList() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        QVERIFY(top.mkpath(QStringLiteral("late")));
        for (int i = 0; i < 200; ++i) QVERIFY(QFile(top.filePath(QStringLiteral("late/plan%1.png").arg(i))).open(QIODevice::WriteOnly));
        OpenPictureDialog dialog;
        dialog.setDirectory(top.path());
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
        const QString late = top.filePath(QStringLiteral("late"));
        const QString typed = late + QStringLiteral("/plan1");
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            QVERIFY(readyForKeys(shown));
            typeKeys(shown, top.relativeFilePath(typed));
            pressReturn(shown);
        });
        QCOMPARE(dialog.choose(), typed);
        QTRY_VERIFY_WITH_TIMEOUT(listed.contains(QVariantList{late}), 60000);
        QVERIFY(!completions(&dialog)->isVisible());

        bool stayedClosed = false;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            QVERIFY(readyForKeys(shown));
            nameField(shown)->clear();
            typeKeys(shown, QStringLiteral("late"));
            QTRY_VERIFY_WITH_TIMEOUT(completions(shown)->isVisible(), 60000);
            pressReturn(shown);
            QCOMPARE(shown->directory().absolutePath(), late);
            QTRY_VERIFY_WITH_TIMEOUT(listed.count(QVariantList{late}) > 1 || model->rowCount(model->index(late)) == 200, 60000);
            stayedClosed = !completions(shown)->isVisible();
        });
        QCOMPARE(dialog.choose(), QString());
        QVERIFY(stayedClosed);
    }

    // A name put into the field while the field has no focus (by an
    // accessibility tool, or before the window manager has made the dialog
    // active) is not joined to the file chosen last, nor taken from the
    // dialog's starting folder.
    void aNameSetInTheFieldIsNotJoinedToTheLastChoice() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString first = writePicture(QDir(root.path()).filePath(QStringLiteral("plan.png")), QSize(8, 8));
        const QString second = writePicture(QDir(root.path()).filePath(QStringLiteral("plan2.png")), QSize(8, 8));
        OpenPictureDialog dialog;
        for (const QString& path : {first, second}) {
            whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
                nameField(shown)->clearFocus();
                type(shown, path);
                shown->accept();
            });
            QCOMPARE(dialog.choose(), path);
        }
    }

    // The list widens for the longest name of the folder, as far as the
    // screen allows, the preview giving way first; a name still cut shows
    // whole in its tooltip.
    void aLongNameIsShownWholeOrInItsTooltip_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("two similar plans told apart")
            << QStringLiteral("План 2-го этажа, корпус Б (после ремонта).png");
        QTest::newRow("a name wider than the screen") << QStringLiteral("plan").repeated(50) + ".png";
    }

    void aLongNameIsShownWholeOrInItsTooltip() {
        QFETCH(QString, name);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = QDir(root.path()).filePath(name);
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QVERIFY(QFile(QDir(root.path()).filePath(QStringLiteral("a.png"))).open(QIODevice::WriteOnly));
        OpenPictureDialog dialog;
        dialog.setDirectory(root.path());
        bool checked = false;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog* shown) {
            auto* details = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* model = shown->findChild<QFileSystemModel*>();
            QVERIFY(details && model);
            QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(root.path())) == 2, 60000);
            const QModelIndex cell = model->index(path);
            const auto whole = [&] {
                const QRect at = details->visualRect(cell);
                return at.width() >= details->sizeHintForIndex(cell).width() && details->viewport()->rect().contains(at);
            };
            // Cut only where the dialog is as wide as the screen lets it be
            // and the preview has given all its room.
            const auto noMoreRoom = [&] {
                return shown->width() >= shown->maximumWidth() && shown->preview()->width() <= shown->preview()->minimumWidth();
            };
            QTRY_VERIFY_WITH_TIMEOUT(whole() || noMoreRoom(), 60000);
            const QRect screen = shown->screen()->availableGeometry();
            QVERIFY(screen.contains(shown->frameGeometry()));
            if (!whole()) {
                const QPoint at = details->visualRect(cell).center();
                QHelpEvent help(QEvent::ToolTip, at, details->viewport()->mapToGlobal(at));
                QApplication::sendEvent(details->viewport(), &help);
                QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), name, 60000);
                QToolTip::hideText();
            }
            checked = true;
        });
        dialog.choose();
        QVERIFY(checked);
    }

    // A file written while the program runs, after the dialog listed its
    // folder, shows its size when the dialog shows the folder again.
    void aFileWrittenMeanwhileShowsItsSize() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = QDir(root.path()).filePath(QStringLiteral("saved.png"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::WriteOnly));
        OpenPictureDialog dialog;
        dialog.setDirectory(root.path());
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        whenModal<OpenPictureDialog>([&](OpenPictureDialog*) {
            QTRY_VERIFY_WITH_TIMEOUT(!model->type(model->index(path)).isEmpty(), 60000);
            QCOMPARE(model->size(model->index(path)), qint64(0));
        });
        dialog.choose();
        QCOMPARE(saved.write(QByteArray(1000, 'x')), qint64(1000));
        saved.close();
        qint64 shownSize = -1;
        whenModal<OpenPictureDialog>([&](OpenPictureDialog*) {
            QTRY_COMPARE_WITH_TIMEOUT(model->size(model->index(path)), qint64(1000), 60000);
            shownSize = model->size(model->index(path));
        });
        dialog.choose();
        QCOMPARE(shownSize, qint64(1000));
    }

#ifdef Q_OS_UNIX
    // A named pipe that nobody writes to: the preview neither blocks nor
    // shows anything.
    void aPipeHasNoPreview() {
        const QString pipe = dir_.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        OpenPictureDialog dialog;
        emit dialog.currentChanged(pipe);
        QTRY_VERIFY(!dialog.preview()->pending());
        QVERIFY(dialog.preview()->pixmap().isNull());
        QCOMPARE(dialog.preview()->text(), QString());
    }
#endif
};

QTEST_MAIN(OpenPictureDialogTest)
#include "open_picture_dialog_test.moc"
