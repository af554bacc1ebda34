// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "core/errors.h"
#include "picture/picture_loader.h"
#include "picture/picture_reader.h"
#include "support/peak_memory.h"
#include "support/picture_bytes.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// failureOf() results are compared with these texts whole, so although kUndecodable is also the
// start of kCutShort, neither can pass for the other.
const QString kCutShort = QStringLiteral("Unable to read image data: the file is truncated");
const QString kUndecodable = QStringLiteral("Unable to read image data");
const QString kUnknownExtension = QStringLiteral("Unknown picture extension");

// 6 x 4, white with black pixels at (1, 1) and (5, 3).
QImage pattern() {
    // The black pixel at (5, 3) is the last one of the last row, so a decoder that stops early or
    // mixes up the row order shows in the pixel checks.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    picture.setPixel(5, 3, qRgb(0, 0, 0));
    return picture;
}

// The format is the name of a Qt writer, such as "jpeg" or "tiff", not a file extension. GIF comes
// from fixed bytes because Qt has no writer for it.
QByteArray encoded(const QByteArray& format) {
    if (format == "gif") return netcost::test::kSmallGif;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pattern().save(&buffer, format.constData());
    return bytes;
}

// A grey PNG that announces width x height pixels and holds none of them.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    // IHDR takes 13 bytes: two sides of four big-endian bytes each, then the five bytes for depth,
    // colour type, compression, filter and interlace.
    const QByteArray header = netcost::test::bigEndian(width) + netcost::test::bigEndian(height) + QByteArray::fromHex("0800000000");
    const QByteArray noPixels = QByteArray::fromHex("789c030000000001");  // an empty zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + netcost::test::pngChunk("IHDR", header) + netcost::test::pngChunk("IDAT", noPixels) +
           netcost::test::pngChunk("IEND", {});
}

// Gives the text of the HandlerError that loadPicture() throws, or a null string when the picture
// loads, so comparing with QString() asserts success. An exception of another type passes through
// to the caller.
QString failureOf(const QString& fileName) {
    try {
        netcost::picture::loadPicture(fileName);
    } catch (const netcost::HandlerError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

}  // namespace

// Runs loadPicture(), and in two tests PictureReader directly, on files made in one temporary
// directory or kept in tests/data. Qt Test calls initTestCase() first, then the test slots in the
// order they are declared, and fills the rows of a test from the slot of the same name ending in
// _data. The tests share dir_, so a name used by one is visible to those after it: the rows for
// missing files hold only while no test writes missing.png or missing.doc, and mkfifo(), symlink()
// and bind() need names not yet taken.
class PictureLoaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Opening with WriteOnly empties an existing file, so rows may reuse a name. The file is
    // closed when the function returns, which puts the bytes on disk before the caller loads them.
    // A failed write ends the whole run, since later results would say nothing about the reader.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a test file");
        return file.fileName();
    }

private slots:
    // When this fails, Qt Test runs none of the other tests, so they can use dir_ without checking
    // it.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Runs first, while the peak memory of the process is still small.
    void aPngCrasherOpensOrFailsClearlyAndCheaply() {
        const QDir crashers(QStringLiteral(NETCOST_TEST_DATA_DIR "/png-crashers"), QStringLiteral("*.png"));
        // Without this check a missing folder would give an empty list, and the loop below would
        // pass without testing anything.
        QVERIFY2(!crashers.isEmpty(), "the crasher pictures are missing from tests/data");
        // The peak only ever grows, so the difference shows just what goes beyond the highest use
        // so far. Had an earlier test reached 400 MB, a crasher that took 300 MB would add nothing
        // and go unnoticed.
        const long before = netcost::test::peakMegabytes();
        for (const QString& name : crashers.entryList()) {
            try {
                const QImage picture = netcost::picture::loadPicture(crashers.filePath(name));
                // Either outcome is accepted for a crasher, but a returned picture must have
                // pixels and an error must have a text to show.
                QVERIFY2(!picture.isNull(), qPrintable(name));
            } catch (const netcost::HandlerError& error) {
                QVERIFY2(*error.what() != '\0', qPrintable(name));
            }
        }
        QVERIFY2(netcost::test::peakMegabytes() - before < 100, "a crasher made the reader allocate what the file does not hold");
    }

    void readsEachFormatByItsExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");
        const QSize six(6, 4);
        QTest::newRow("bmp") << "p.bmp" << encoded("bmp") << six;
        QTest::newRow("png") << "p.png" << encoded("png") << six;
        QTest::newRow("jpg") << "p.jpg" << encoded("jpeg") << six;
        QTest::newRow("jpeg") << "p.jpeg" << encoded("jpeg") << six;
        QTest::newRow("jpe") << "p.jpe" << encoded("jpeg") << six;
        QTest::newRow("jfif") << "p.jfif" << encoded("jpeg") << six;
        QTest::newRow("gif") << "p.gif" << encoded("gif") << six;
        QTest::newRow("xpm") << "p.xpm" << encoded("xpm") << six;
        QTest::newRow("pbm") << "p.pbm" << encoded("pbm") << six;
        QTest::newRow("pgm") << "p.pgm" << encoded("pgm") << six;
        QTest::newRow("ppm") << "p.ppm" << encoded("ppm") << six;
        QTest::newRow("ico") << "p.ico" << encoded("ico") << six;
        QTest::newRow("cur") << "p.cur" << encoded("cur") << six;
        // The size differs from that of pattern(), so the test checks the format and size of this
        // picture but not its pixels.
        QTest::newRow("icns, kept in its smallest size") << "p.icns" << encoded("icns") << QSize(16, 16);
        QTest::newRow("tif") << "p.tif" << encoded("tiff") << six;
        QTest::newRow("tiff") << "p.tiff" << encoded("tiff") << six;
        QTest::newRow("upper-case PNG") << "P.PNG" << encoded("png") << six;
        QTest::newRow("upper-case JPG") << "P.JPG" << encoded("jpeg") << six;
        QTest::newRow("mixed-case Gif") << "p.Gif" << encoded("gif") << six;
        QTest::newRow("upper-case BMP") << "P.BMP" << encoded("bmp") << six;
        QTest::newRow("dots in the name") << "plan.v2.tiff" << encoded("tiff") << six;
        // An IEND chunk is 12 bytes: length, type and checksum of four each. Losing the last four
        // still leaves the type to be found, so this opens, while the "png without IEND" row below
        // loses all 12 and is refused.
        QTest::newRow("png without the checksum of IEND") << "noend.png" << encoded("png").chopped(4) << six;
    }

    void readsEachFormatByItsExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        const QImage picture = netcost::picture::loadPicture(write(name, content));
        // Whatever the file stores, be it one bit a pixel, a palette or grey, the loader hands out
        // RGB32.
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture.size(), size);
        if (size != pattern().size()) return;
        // The limits are wide, below 96 for black and above 160 for white, because JPEG does not
        // give back the exact values it was given.
        for (const QPoint dark : {QPoint(1, 1), QPoint(5, 3)}) QVERIFY(qGray(picture.pixel(dark)) < 96);
        for (const QPoint light : {QPoint(0, 0), QPoint(3, 2)}) QVERIFY(qGray(picture.pixel(light)) > 160);
    }

    // The content column also says what to create: a null array leaves the file missing, the bytes
    // "dir" ask for a folder, and anything else is written as the file.
    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: no file
        QTest::addColumn<QString>("message");     // %1: the full path
        const QString cannotOpen = QStringLiteral("Unable to open file \"%1\"");
        QTest::newRow("missing file") << "missing.png" << QByteArray() << cannotOpen;
        // Both errors would apply here; the row fixes that a file which cannot be opened is
        // reported before its extension is judged.
        QTest::newRow("missing file, unknown extension") << "missing.doc" << QByteArray() << cannotOpen;
        QTest::newRow("a directory") << "folder.png" << QByteArray("dir") << cannotOpen;
        // The content is a good PNG in this row and in the ones without a usable extension, so it
        // is the name alone that gets them refused.
        QTest::newRow("not an extension of ours") << "p.webp" << encoded("png") << kUnknownExtension;
        QTest::newRow("text file") << "notes.txt" << QByteArray("plan") << kUnknownExtension;
        QTest::newRow("no extension") << "picture" << encoded("png") << kUnknownExtension;
        QTest::newRow("dot at the end") << "picture." << encoded("png") << kUnknownExtension;
        QTest::newRow("backup of a png") << "p.png.bak" << encoded("png") << kUnknownExtension;
        QTest::newRow("png content named bmp") << "png.bmp" << encoded("png") << kUndecodable;
        QTest::newRow("noise named jpg") << "noise.jpg" << QByteArray(300, '\x5a') << kUndecodable;
        for (const char* format : {"bmp", "png", "jpeg", "gif"}) {
            const QByteArray whole = encoded(format);
            const QString suffix = QString::fromLatin1(format);
            // QByteArray("") is empty but not null, so a zero-byte file is written; QByteArray()
            // would make this a row for a missing file.
            QTest::addRow("zero-byte %s", format) << "empty." + suffix << QByteArray("") << kUndecodable;
            // Half a file still has its signature and is reported as truncated, whereas an empty
            // one has nothing to be recognised by. Half of the 134-byte BMP, for instance, is 67
            // bytes: the 54 of its headers and 13 of pixels.
            QTest::addRow("half a %s", format) << "half." + suffix << whole.left(whole.size() / 2) << kCutShort;
        }
        // Qt writes this picture with 24 bits a pixel: 6 pixels take 18 bytes, padded to a
        // multiple of four, so one row is 20 bytes.
        QTest::newRow("bmp without its last row") << "rows.bmp" << encoded("bmp").chopped(20) << kCutShort;
        QTest::newRow("png without IEND") << "noend.png" << encoded("png").chopped(12) << kCutShort;
        // The end marker of a JPEG is its last two bytes, FF D9.
        QTest::newRow("jpeg without its end marker") << "noend.jpg" << encoded("jpeg").chopped(2) << kCutShort;
        QTest::newRow("gif without its last block") << "noend.gif" << encoded("gif").chopped(2) << kCutShort;
        // The width starts at byte 18, so 20 bytes end in the middle of it and no picture size can
        // be read. That is why this is undecodable and not merely truncated.
        QTest::newRow("bmp header alone") << "header.bmp" << encoded("bmp").left(20) << kUndecodable;
        QByteArray vast = encoded("bmp");
        // Width and height are four bytes each, at offsets 18 and 22. At three bytes a pixel such
        // a picture needs nearly 3 * 2^62 bytes, more than a signed 64-bit number holds, so a size
        // check that overflowed could take the file for complete.
        vast.replace(18, 8, QByteArray::fromHex("ffffff7fffffff7f"));  // 2^31 - 1 pixels square
        QTest::newRow("bmp claiming a vast picture") << "vast.bmp" << vast << kCutShort;
        QByteArray tallJpeg = encoded("jpeg");
        // The height follows the FF C0 marker, two bytes of length and one of precision, hence +
        // 5. It is big-endian: 0bb8 is 3000. The end marker stays in place, so the file does not
        // look cut and the lack of data shows only while decoding.
        tallJpeg.replace(tallJpeg.indexOf("\xFF\xC0") + 5, 2, QByteArray::fromHex("0bb8"));  // 3000 rows
        // The expected text is libjpeg's own warning, which the loader must turn into an error
        // instead of returning rows without data.
        QTest::newRow("jpeg with data for fewer rows than it has")
            << "tall.jpg" << tallJpeg << "Corrupt JPEG data: premature end of data segment";
        QByteArray tallGif = netcost::test::kSmallGif;
        // The search starts at 13, after the 6-byte signature and the 7-byte screen descriptor. In
        // the image descriptor the height comes after the 2C byte and three two-byte fields, hence
        // + 7. GIF is little-endian: b80b is 3000.
        tallGif.replace(tallGif.indexOf('\x2C', 13) + 7, 2, QByteArray::fromHex("b80b"));  // 3000 rows
        QTest::newRow("gif with data for fewer rows than it has") << "tall.gif" << tallGif << kCutShort;
        // Kilobytes of codes, which are read several bytes at once.
        quint32 noise = 1;
        // A generator with a fixed seed makes the same file on each run. The top two bits of each
        // value pick one of four greys, and as noise hardly compresses, the 90,000 pixels need
        // about 22 KB of codes.
        QByteArray noisyGif = netcost::test::fourGreyGif(300, 300, [&](int, int) {
            noise = noise * 1664525u + 1013904223u;
            return int(noise >> 30);
        });
        // The data covers 300 rows and the header now claims 301 (012d), so a loss of a single row
        // has to be noticed.
        noisyGif.replace(noisyGif.indexOf('\x2C', 13) + 7, 2, QByteArray::fromHex("2d01"));  // 301 rows
        QTest::newRow("gif of noise with data for all rows but the last") << "noise.gif" << noisyGif << kCutShort;
        for (const bool fourBits : {false, true})
            for (const bool withImageSize : {false, true})
                QTest::addRow("RLE%d bmp cut short, %s", fourBits ? 4 : 8, withImageSize ? "its size given" : "size 0")
                    << "rle.bmp" << netcost::test::rleBmp(fourBits, withImageSize, true) << kCutShort;
        // The pixels alone would take at least 512 MiB at 16 bits each. The row expects the
        // message for a truncated file, not the one for a picture beyond the limit.
        QTest::newRow("png of 16384 x 16384 at 16 bits in 400 bytes")
            << "bomb.png" << netcost::test::sixteenBitBomb() << kCutShort;
        // Three mebibytes of 11 hold no FF byte, so however far the end marker is searched for,
        // none turns up after the picture's own data.
        QTest::newRow("jpeg with junk instead of its end marker")
            << "junk.jpg" << encoded("jpeg").chopped(2) + QByteArray(3 << 20, '\x11') << kCutShort;
        QTest::newRow("gif content named xpm") << "gif.xpm" << encoded("gif") << kUndecodable;
    }

    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("a named pipe nobody writes to") << "pipe";
        QTest::newRow("a link to an endless device") << "device link";
        QTest::newRow("a link to a link to a device") << "link to a device link";
        QTest::newRow("a socket") << "socket";
#endif
    }

    // Refused at once: opening the pipe for reading as a file would wait
    // for ever for a writer.
    void refusesWhatIsNoRegularFile() {
        QFETCH(QString, kind);
        // replace() changes kind itself, so the comparisons below use underscores: "device link"
        // becomes "device_link" and its file device_link.png. The .png ending makes sure that it
        // is not the extension that gets the path refused.
        const QString path = dir_.filePath(kind.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
        const QByteArray native = QFile::encodeName(path);
        // The row "a directory" of refusesWhatItCannotRead() uses the same folder.png; mkpath()
        // also succeeds when the folder is already there.
        if (kind == "folder") QVERIFY(QDir(dir_.path()).mkpath(path));
#ifdef Q_OS_UNIX
        if (kind == "pipe") QCOMPARE(mkfifo(native.constData(), 0600), 0);
        // Reading /dev/zero never reaches an end, so a loader that followed the link and read it
        // all would not return.
        if (kind == "device_link") QCOMPARE(symlink("/dev/zero", native.constData()), 0);
        if (kind == "link_to_a_device_link") {
            // Two links in a row, from the .png to the .first and from there to the device:
            // looking only at what the first link names would find another link, not a device.
            QCOMPARE(symlink("/dev/urandom", QFile::encodeName(path + QStringLiteral(".first")).constData()), 0);
            QCOMPARE(symlink(QFile::encodeName(path + QStringLiteral(".first")).constData(), native.constData()), 0);
        }
        if (kind == "socket") {
            const int server = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path is an array of fixed size. Less than, not equal, leaves room for the
            // closing zero byte, so a long temporary path fails here instead of being copied past
            // the end.
            QVERIFY(native.size() < qsizetype(sizeof address.sun_path));
            qstrcpy(address.sun_path, native.constData());
            QCOMPARE(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            QCOMPARE(listen(server, 1), 0);
            // Checked here and not by the shared line at the end, because the socket has to be
            // still listening while the loader meets it.
            QCOMPARE(failureOf(path), QStringLiteral("Unable to open file \"%1\"").arg(path));
            close(server);
            return;
        }
#endif
        QCOMPARE(failureOf(path), QStringLiteral("Unable to open file \"%1\"").arg(path));
    }

    // The file is cut after it was checked and before it is decoded, as
    // another program may do: an error, never a signal, never a part of
    // the picture taken for the whole.
    void refusesAFileCutBetweenCheckAndDecode_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("bmp") << "p.bmp" << encoded("bmp");
        QTest::newRow("rle8 bmp") << "r.bmp" << netcost::test::rleBmp(false, false);
        QTest::newRow("png") << "p.png" << encoded("png");
        QTest::newRow("jpeg") << "p.jpg" << encoded("jpeg");
        QTest::newRow("gif") << "p.gif" << encoded("gif");
        QTest::newRow("tiff") << "p.tif" << encoded("tiff");
        QTest::newRow("ppm") << "p.ppm" << encoded("ppm");
        QTest::newRow("xpm") << "p.xpm" << encoded("xpm");
    }

    void refusesAFileCutBetweenCheckAndDecode() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = write(name, content);
        // The constructor makes its checks while the file is whole. It stands outside the try
        // block, so an error thrown this early fails the test instead of counting as the expected
        // refusal.
        netcost::picture::PictureReader reader(path);
        // Two thirds of the 134-byte BMP are 89 bytes: its headers, one whole row and 15 bytes of
        // the next.
        QVERIFY(QFile::resize(path, content.size() * 2 / 3));
        try {
            reader.read();
            QFAIL("a cut file was read as a whole picture");
        } catch (const netcost::HandlerError& error) {
            // Which text comes depends on the decoder and on where the cut falls, so it only has
            // to be there.
            QVERIFY(*error.what() != '\0');
        }
    }

    // The kinds of picture that Qt does not write: CMYK, grey and
    // progressive JPEG; run-length-coded BMP.
    void readsEveryKindOfPicture_data() {
        QTest::addColumn<QString>("file");    // in tests/data, or a BMP made here
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("dark");
        QTest::addColumn<QPoint>("light");
        QTest::newRow("CMYK jpeg") << "jpeg/cmyk.jpg" << QSize(6, 4) << QPoint(1, 1) << QPoint(4, 2);
        QTest::newRow("grey jpeg") << "jpeg/grey.jpg" << QSize(6, 4) << QPoint(1, 1) << QPoint(4, 2);
        // A point of (-1, -1) stands for no pixel to check: the test skips points whose x is
        // negative.
        QTest::newRow("progressive jpeg") << "jpeg/progressive.jpg" << QSize(64, 48) << QPoint(-1, -1) << QPoint(-1, -1);
        for (const bool fourBits : {false, true})
            for (const bool withImageSize : {false, true})
                QTest::addRow("RLE%d bmp, %s", fourBits ? 4 : 8, withImageSize ? "its size given" : "size 0")
                    << QStringLiteral("rle%1%2.bmp").arg(fourBits ? 4 : 8).arg(withImageSize) << QSize(4, 2)
                    << QPoint(0, 0) << QPoint(0, 1);
    }

    void readsEveryKindOfPicture() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QPoint, dark);
        QFETCH(QPoint, light);
        QString path = QStringLiteral(NETCOST_TEST_DATA_DIR "/") + file;
        // The name carries the arguments for rleBmp(): in rle41.bmp the 4 asks for four bits a
        // pixel and the 1 for the image size to be given. A change to the pattern in the _data
        // slot has to be matched here.
        if (file.startsWith(QLatin1String("rle")))
            path = write(file, netcost::test::rleBmp(file[3] == QLatin1Char('4'), file[4] == QLatin1Char('1')));
        QVERIFY2(QFile::exists(path), qPrintable(path + " is missing"));
        const QImage picture = netcost::picture::loadPicture(path);
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture.size(), size);
        if (dark.x() >= 0) QVERIFY(qGray(picture.pixel(dark)) < 96);
        if (light.x() >= 0) QVERIFY(qGray(picture.pixel(light)) > 160);
    }

    // Several scans need every coefficient held besides the bitmap: here
    // 68 MiB for a grey picture whose bitmap takes 137 MiB.
    void opensAProgressiveJpegWithAllItsCoefficients() {
        const QString path = QStringLiteral(NETCOST_TEST_DATA_DIR "/jpeg/progressive-6000.jpg");
        QVERIFY2(QFile::exists(path), "the progressive picture is missing from tests/data");
        // Loaded once through failureOf(), so that a refusal is reported with its text, and then
        // again for the size. The figures above come from 36 million pixels, at four bytes each in
        // the bitmap and two for each coefficient.
        QCOMPARE(failureOf(path), QString());
        QCOMPARE(netcost::picture::loadPicture(path).size(), QSize(6000, 6000));
    }

    void refusesWhatItCannotRead() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir_.filePath(name);
        // Null content matches neither branch, so nothing is created and the loader meets a
        // missing file.
        if (content == "dir")
            QVERIFY(QDir(dir_.path()).mkpath(name));
        else if (!content.isNull())
            write(name, content);
        // Messages without a %1 come through arg() unchanged; only those about opening a file take
        // in the path.
        QCOMPARE(failureOf(path), message.arg(path));
    }

    // Each orientation against the EXIF definition: where stored row 0 and
    // stored column 0 are shown. 37 x 21, so that neither side is a whole
    // number of blocks or bands; also scaled, as the preview reads.
    void turnsAJpegAsItsExifOrientationSays() {
        // Red runs to 36 * 6 = 216 and green to 20 * 11 = 220, both within a byte. Red tells the
        // column and green the row, so a picture mirrored or turned the wrong way differs.
        QImage stored(37, 21, QImage::Format_RGB32);
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) stored.setPixel(x, y, qRgb(x * 6, y * 11, 128));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(stored.save(&buffer, "jpeg", 100));
        for (const int denominator : {1, 2}) {
            // Orientation 1 is the reference. Both files hold the same JPEG data, so the loss from
            // compression is the same in each and the pixels can be compared exactly.
            netcost::picture::PictureReader upright(write(QStringLiteral("upright.jpg"), netcost::test::withExifOrientation(jpeg, 1)));
            upright.scaleDown(denominator);
            const QImage decoded = upright.read();
            // Taken from the decoded picture, so that the test needs no rounding rule of its own:
            // half of 37 x 21 is not whole.
            const int w = decoded.width(), h = decoded.height();
            for (int orientation = 1; orientation <= 8; ++orientation) {
                netcost::picture::PictureReader reader(
                    write(QStringLiteral("turned.jpg"), netcost::test::withExifOrientation(jpeg, orientation)));
                reader.scaleDown(denominator);
                const QImage shown = reader.read();
                const bool turned = orientation >= 5;
                // Orientations 5 to 8 swap the sides, 37 x 21 becoming 21 x 37. This has to hold
                // before the loop below, which reads shown at positions worked out from w and h.
                QCOMPARE(shown.size(), turned ? decoded.size().transposed() : decoded.size());
                // Orientation 1 to 8: stored row 0 is the shown top, top, bottom, bottom, left, right,
                // right, left; stored column 0 the shown left, right, right, left, top, top, bottom, bottom.
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        QPoint at;
                        switch (orientation) {
                        case 1: at = {x, y}; break;
                        case 2: at = {w - 1 - x, y}; break;
                        case 3: at = {w - 1 - x, h - 1 - y}; break;
                        case 4: at = {x, h - 1 - y}; break;
                        case 5: at = {y, x}; break;
                        // At full size, w = 37 and h = 21, stored (0, 0) lands at (20, 0), the top
                        // right corner, and stored (36, 0) at (20, 36) below it.
                        case 6: at = {h - 1 - y, x}; break;
                        case 7: at = {h - 1 - y, w - 1 - x}; break;
                        case 8: at = {y, w - 1 - x}; break;
                        }
                        if (shown.pixel(at) != decoded.pixel(x, y))
                            QFAIL(qPrintable(QStringLiteral("orientation %1, 1/%2: stored (%3, %4) not at (%5, %6)")
                                                 .arg(orientation).arg(denominator).arg(x).arg(y).arg(at.x()).arg(at.y())));
                    }
                }
            }
        }
    }

    void opensEveryPngSuitePicture() {
        const QDir suite(QStringLiteral(NETCOST_TEST_DATA_DIR "/pngsuite"), QStringLiteral("*.png"));
        QVERIFY2(!suite.isEmpty(), "the PngSuite pictures are missing from tests/data");
        for (const QString& name : suite.entryList()) {
            QCOMPARE(failureOf(suite.filePath(name)), QString());
            const QImage picture = netcost::picture::loadPicture(suite.filePath(name));
            // The folder may hold only pictures of 32 x 32 that open; the pixel loops below rely
            // on the same size.
            QCOMPARE(picture.size(), QSize(32, 32));
            // Opaque pictures of 8 bits or fewer a channel, to the last row's last pixel, as
            // Qt's reader gives them (where both readers round alike).
            const QImage qt(suite.filePath(name));
            // The pictures left out here are still checked for opening and for their size. Those
            // with alpha cannot be compared this way because the loader lays them on white, which
            // a plain conversion does not do.
            if (qt.depth() <= 32 && !qt.hasAlphaChannel() && qt.format() != QImage::Format_RGBX64) {
                const QImage expected = qt.convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        if (picture.pixel(x, y) != expected.pixel(x, y))
                            QFAIL(qPrintable(QStringLiteral("%1: pixel (%2, %3)").arg(name).arg(x).arg(y)));
            }
        }
    }

    void transparentPartsLieOnWhite() {
        QImage picture(2, 1, QImage::Format_ARGB32);
        // The clear pixel is stored as black, so a loader that merely dropped the alpha channel
        // would show black here, not white.
        picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
        picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
        QVERIFY(picture.save(dir_.filePath(QStringLiteral("alpha.png"))));
        const QImage bitmap = netcost::picture::loadPicture(dir_.filePath(QStringLiteral("alpha.png")));
        QCOMPARE(bitmap.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(bitmap.pixel(1, 0), qRgb(0, 0, 255));
    }

    void opensAHundredMegapixelPlan() {
        const QString path = dir_.filePath(QStringLiteral("scan.bmp"));
        {
            // The scan lives in its own block, so its memory is released before the loader needs
            // 400 MB for the same picture at four bytes a pixel.
            QImage scan(10000, 10000, QImage::Format_Mono);
            scan.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            scan.fill(1);
            // In a Mono picture the value is an index into the colour table, so 0 is black. The
            // far corner is the only black pixel, which makes a shifted or unfinished picture
            // show.
            scan.setPixel(9999, 9999, 0);
            QVERIFY(scan.save(path));
        }
        const QImage plan = netcost::picture::loadPicture(path);
        QCOMPARE(plan.size(), QSize(10000, 10000));
        QCOMPARE(plan.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(plan.pixel(9999, 9999), qRgb(0, 0, 0));
    }

    void refusesAPictureBeyondTheLimit() {
        // The file is tiny, so only the size it announces can get it refused. Its 10,000,000,000
        // pixels do not fit in 32 bits, so the product has to be worked out in a wider type.
        QCOMPARE(failureOf(write(QStringLiteral("huge.png"), pngHeaderOnly(100000, 100000))),
                 QStringLiteral("The picture is too large to open: 100000 x 100000 pixels, more than 268 million"));
    }
};

// Besides main(), this file needs the moc include after it, because a class with Q_OBJECT is
// defined in the .cpp itself.
QTEST_MAIN(PictureLoaderTest)
#include "picture_loader_test.moc"
