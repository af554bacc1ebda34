// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Broken picture files of every format through File -> Open: cut short,
// with a garbled header, or announcing absurd dimensions; and names that
// are no picture file at all: a pipe, a device, a folder, a vast sparse
// file, a name with quotes in it. Each must reach the error box with a
// message and leave the previous picture in the view (whitened by Open),
// quickly and without a large allocation; nothing may block.
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "controls/open_picture_dialog.h"
#include "controls/picture_view.h"
#include "support/no_settings.h"
#include "support/peak_memory.h"
#include "support/picture_bytes.h"
#include "support/program_windows.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

using netcost::test::ProgramWindows;

namespace {

// A small picture in the format, as Qt writes it; GIF, which Qt does not
// write, by hand (6 x 4, two colours).
QByteArray encoded(const QByteArray& format) {
    if (format == "gif")
        return netcost::test::kSmallGif;
    QImage picture(format == "icns" ? QSize(16, 16) : QSize(6, 4), QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format.constData())) qFatal("Qt cannot write %s", format.constData());
    return bytes;
}

template <typename T>
void putLittle(QByteArray& bytes, qsizetype at, T value) {
    qToLittleEndian(value, bytes.data() + at);
}
template <typename T>
void putBig(QByteArray& bytes, qsizetype at, T value) {
    qToBigEndian(value, bytes.data() + at);
}

// The picture with its header saying width x height, where the format
// keeps the size; the pixel data stays that of the small picture.
QByteArray withSize(const QByteArray& format, quint32 width, quint32 height) {
    QByteArray b = encoded(format);
    if (format == "bmp") {
        putLittle(b, 18, width);
        putLittle(b, 22, height);
    } else if (format == "png") {
        putBig(b, 16, width);
        putBig(b, 20, height);
        putBig(b, 29, netcost::test::crc32(QByteArrayView(b).sliced(12, 17)));
    } else if (format == "jpeg") {
        const qsizetype frame = b.indexOf("\xFF\xC0");
        putBig(b, frame + 5, quint16(height));
        putBig(b, frame + 7, quint16(width));
    } else if (format == "gif") {
        putLittle(b, 6, quint16(width));
        putLittle(b, 8, quint16(height));
        const qsizetype image = b.indexOf('\x2C', 13);
        putLittle(b, image + 5, quint16(width));
        putLittle(b, image + 7, quint16(height));
    } else if (format == "xpm") {
        b.replace("\"6 4 ", "\"" + QByteArray::number(width) + ' ' + QByteArray::number(height) + ' ');
    } else if (format == "pbm" || format == "pgm" || format == "ppm") {
        b.replace("6 4", QByteArray::number(width) + ' ' + QByteArray::number(height));
    } else if (format == "tiff") {
        // Image width (256) and length (257) in the first directory, which
        // Qt writes little-endian with short values.
        const quint32 directory = qFromLittleEndian<quint32>(b.constData() + 4);
        const quint16 entries = qFromLittleEndian<quint16>(b.constData() + directory);
        for (quint16 i = 0; i < entries; ++i) {
            const qsizetype entry = directory + 2 + 12 * i;
            const quint16 tag = qFromLittleEndian<quint16>(b.constData() + entry);
            if (tag != 256 && tag != 257) continue;
            putLittle(b, entry + 2, quint16(4));  // a long value
            putLittle(b, entry + 8, tag == 256 ? width : height);
        }
    }
    return b;
}

// The bytes after the format's signature overwritten with junk.
QByteArray garbledHeader(const QByteArray& format) {
    QByteArray b = encoded(format);
    if (format == "xpm") return b.replace("\"6 4 ", "\"6 x4 ");
    if (format == "pbm" || format == "pgm" || format == "ppm") return b.replace("6 4", "6 -4");
    const qsizetype signature = format == "png" ? 8 : format == "jpeg" || format == "bmp" ? 2 : 4;
    for (qsizetype i = signature; i < qMin<qsizetype>(signature + 24, b.size()); ++i) b[i] = char(0xFF);
    return b;
}

// Answers the next modal open dialog with the name, as a user typing it.
void answerOpenDialog(const QString& name) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name] {
        auto* dialog = qobject_cast<netcost::ui::OpenPictureDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        // The names picked last time stay selected in the list; the list,
        // still reading the folder, would put them into the field beside
        // the typed one as it finds them.
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))) list->clearSelection();
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();
    });
    timer->start();
}

const char* const kFormats[][2] = {{"bmp", "bmp"}, {"png", "png"},  {"jpg", "jpeg"}, {"gif", "gif"},
                                   {"xpm", "xpm"}, {"pbm", "pbm"},  {"pgm", "pgm"},  {"ppm", "ppm"},
                                   {"ico", "ico"}, {"cur", "cur"},  {"icns", "icns"}, {"tif", "tiff"}};

}  // namespace

class MalformedPicturesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    netcost::test::RecordingReporter reporter_;
    std::optional<ProgramWindows> program_;

private slots:
    void initTestCase() {
        netcost::test::keepNoSettings();
        QVERIFY(dir_.isValid());
        program_.emplace(reporter_);
        program_->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get(), 60000));
    }

    void cleanupTestCase() {
        program_.reset();
    }

    void openReportsItAndKeepsThePreviousPicture_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");  // empty: any message
        for (const auto& [extension, format] : kFormats) {
            const QByteArray whole = encoded(format);
            QTest::addRow("%s cut to a quarter", extension) << extension << whole.left(whole.size() / 4) << QString();
            QTest::addRow("%s cut to three quarters", extension) << extension << whole.left(whole.size() * 3 / 4)
                                                                << QString();
            QTest::addRow("%s with a garbled header", extension) << extension << garbledHeader(format) << QString();
        }
        for (const auto& [extension, format] : kFormats) {
            const QByteArrayView f(format);
            if (f == "ico" || f == "cur" || f == "icns") continue;  // sizes in bytes, or taken from the data
            QTest::addRow("%s of 65535 x 65535", extension) << extension << withSize(format, 65535, 65535) << QString();
            QTest::addRow("%s of 2^31-1 x 2^31-1", extension) << extension << withSize(format, 0x7FFFFFFF, 0x7FFFFFFF)
                                                             << QString();
            QTest::addRow("%s of 0 x 0", extension) << extension << withSize(format, 0, 0) << QString();
            QTest::addRow("%s of 4000 x 3000 holding 6 x 4", extension) << extension << withSize(format, 4000, 3000)
                                                                       << QString();
        }
        // A table of contents announcing an element of 4 bytes made the icon
        // reader ask for 8 GB.
        QTest::addRow("icns whose table of contents lies") << QStringLiteral("icns") << QByteArray::fromHex(
            "69636e730000009c544f4320000000106963703400000004696370340000008489504e470d0a1a0a0000000d494844520000"
            "001000000010080200000090916836000000097048597300000ec400000ec401952b0e1b0000002e49444154289163fcffff"
            "3f0329808924d574d6709291f12423232d6da09506c661100f2c44aa638445d120f40300776907b4d5b3354e000000004945"
            "4e44ae426082") << QString();
        // Run-length-coded pixels that end before the last row, whatever
        // the header says of their size.
        const QString cut = QStringLiteral("Unable to read image data: the file is truncated");
        for (const bool fourBits : {false, true}) {
            for (const bool withImageSize : {false, true}) {
                QTest::addRow("RLE%d bmp cut short, %s", fourBits ? 4 : 8, withImageSize ? "its size given" : "size 0")
                    << QStringLiteral("bmp") << netcost::test::rleBmp(fourBits, withImageSize, true) << cut;
            }
        }
        QTest::addRow("png of 16384 x 16384 at 16 bits in 400 bytes")
            << QStringLiteral("png") << netcost::test::sixteenBitBomb() << cut;
    }

    void openReportsItAndKeepsThePreviousPicture() {
        QFETCH(QString, extension);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir_.filePath(QStringLiteral("broken.") + extension);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(content), content.size());
        }
        openAndExpect(path, message);
    }

    // What a desktop holds besides picture files, typed into the dialog (a
    // folder is opened by the dialog itself; the loader's own tests refuse
    // one). Each is refused at once; the pipe, which nobody writes to, would
    // block the program for ever if it were opened for reading as a file.
    void openRefusesWhatIsNoPictureFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1: the full path; empty: any message
        const QString cannotOpen = QStringLiteral("Unable to open file \"%1\"");
#if !defined(Q_OS_WIN)  // what a Unix desktop has; Windows has no such files
        QTest::newRow("a named pipe") << "pipe" << "plan.png" << cannotOpen;
        QTest::newRow("a link to an endless device") << "link to /dev/zero" << "plan.xpm" << cannotOpen;
        QTest::newRow("a device") << "device" << "/dev/zero" << cannotOpen;
#endif
        QTest::newRow("a name with a double quote") << "none" << "quo\"te.png" << cannotOpen;
        QTest::newRow("two quoted names") << "none" << "\"a.png\" \"b.png\"" << cannotOpen;
        for (const auto& [extension, format] : kFormats)
            QTest::addRow("a sparse file of 2 GB named %s", extension)
                << "sparse" << QStringLiteral("sparse.") + extension << QString();
    }

    void openRefusesWhatIsNoPictureFile() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString path = name.startsWith(QLatin1Char('/')) ? name : dir_.filePath(name);
#if !defined(Q_OS_WIN)
        const QByteArray native = QFile::encodeName(path);
        if (kind == "pipe") {
            QCOMPARE(mkfifo(native.constData(), 0600), 0);
        } else if (kind == "link to /dev/zero") {
            QCOMPARE(symlink("/dev/zero", native.constData()), 0);
        } else
#endif
        if (kind == "sparse") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.resize(qint64{2} << 30));
        }
        openAndExpect(path, message.isEmpty() ? message : message.arg(path));
    }

    // A picture file with quotes and blanks in its name opens.
    void aNameWithQuotesOpens() {
#if defined(Q_OS_WIN)
        QSKIP("a Windows file name cannot hold a double quote");
#endif
        const QString path = dir_.filePath(QStringLiteral("\"plan\" of 'B' (2).png"));
        QImage plan(40, 30, QImage::Format_RGB32);
        plan.fill(Qt::darkGreen);
        QVERIFY(plan.save(path));
        reporter_.messages.clear();
        answerOpenDialog(path);
        program_->window->MenuItem3->trigger();
        QCOMPARE(reporter_.messages, QStringList());
        QCOMPARE(program_->window->Image1->picture().size(), QSize(40, 30));
    }

private:
    void openAndExpect(const QString& path, const QString& message) {
        QImage previous(300, 200, QImage::Format_RGB32);
        previous.fill(Qt::darkCyan);
        program_->window->Image1->setPicture(previous);
        reporter_.messages.clear();

        const long peakBefore = netcost::test::peakMegabytes();
        QElapsedTimer timer;
        timer.start();
        answerOpenDialog(path);
        program_->window->MenuItem3->trigger();

        QCOMPARE(reporter_.messages.size(), 1);
        QVERIFY(!reporter_.messages.front().isEmpty());
        if (!message.isEmpty()) QCOMPARE(reporter_.messages.front(), message);
        QCOMPARE(program_->window->Image1->picture().size(), QSize(300, 200));
        QCOMPARE(program_->window->Image1->picture().pixel(150, 100), qRgb(255, 255, 255));
        // A broken file is refused before its pixels are decoded, in well
        // under a second even under the sanitizers on two busy cores; only a
        // read that blocks (a pipe, a device) reaches this bound. Under wine
        // on two busy cores a starved wine server has held one row for 76 s.
        QVERIFY2(timer.elapsed() < 300000, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QVERIFY2(netcost::test::peakMegabytes() - peakBefore < 100, "the reader allocated what the file does not hold");
        // The program goes on: a segment is drawn into the whitened picture.
        program_->window->Image1->setPenColour(Qt::red);
        program_->window->Image1->drawLine(10, 10, 50, 10);
        QCOMPARE(program_->window->Image1->picture().pixel(30, 10), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(MalformedPicturesTest)
#include "malformed_pictures_test.moc"
