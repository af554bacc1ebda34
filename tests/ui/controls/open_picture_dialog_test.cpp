// The open dialog on its own: it fits the screen at any scale, takes a
// typed name as it stands, and previews what is chosen in it without ever
// decoding more than a preview needs. Runs at scale 1, 2 and 3.
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "modal_dialog.h"
#include "open_picture_dialog.h"

using netcost::test::whenModal;
using netcost::ui::OpenPictureDialog;

namespace {

void type(OpenPictureDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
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
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void fitsTheScreenWithItsButtonsOnIt() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
