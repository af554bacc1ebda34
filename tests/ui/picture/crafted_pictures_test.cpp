// Files built to escape the readers' bounds: long runs of what no picture
// can use (holes of gigabytes, markers, repeated scans, comments, codes
// that give no pixel), each refused with its message or shown when it is a
// real picture, within the memory the announced picture needs and a small
// constant besides, whatever the file's length. The files are sparse: they
// cost next to nothing on disk. Each is read by a child process of this
// test, so that its peak memory is its own; the children also read under
// an address-space limit, where every failed allocation must end in the
// program's own message and a preview in none.
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#if !defined(Q_OS_WIN)
#include <sys/resource.h>
#endif

#include "errors.h"
#include "peak_memory.h"
#include "picture_bytes.h"
#include "picture_loader.h"
#include "picture_messages.h"
#include "picture_preview.h"

namespace {

using netcost::test::bigEndian;
using netcost::test::littleEndian;
using netcost::test::pngChunk;

constexpr qint64 kGiB = qint64{1} << 30;

// NETCOST_ADDRESS_SANITIZER comes from the build (moc must see it too).
#if defined(NETCOST_ADDRESS_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What a read may hold besides the picture it announces: the program's
// own buffers and the readers' tables. The sanitizer's shadow and
// quarantine add to it.
constexpr long kSmallConstantMegabytes = kSanitized ? 96 : 32;

// ---- the child: reads one file and tells how it went ----------------------

#if !defined(Q_OS_WIN)
long addressSpaceMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

void limitAddressSpace(long headroomMegabytes) {
    const rlim_t bytes = static_cast<rlim_t>(addressSpaceMegabytes() + headroomMegabytes) << 20;
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::perror("setrlimit");
}
#endif

// Arguments: load|preview FILE [HEADROOM_MB]. Prints one line: "picture
// WxH", "preview WxH" (0x0 for none), "error MESSAGE" or "escaped WHAT";
// then "peak MB" of what the read added.
int childMain(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QByteArray mode = argv[2];
    const QString path = QString::fromLocal8Bit(argv[3]);
    QImage warmUp(8, 8, QImage::Format_RGB32);  // the image code paged in before the measure
    warmUp.fill(Qt::white);
    (void)warmUp.scaled(4, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const long before = netcost::test::peakMegabytes();
#if !defined(Q_OS_WIN)
    if (argc > 4) limitAddressSpace(std::atol(argv[4]));
#endif
    QByteArray answer;
    try {
        if (mode == "preview") {
            const netcost::picture::Preview preview = netcost::picture::previewPicture(path, 128);
            answer = "preview " + QByteArray::number(preview.picture.width()) + "x" +
                     QByteArray::number(preview.picture.height());
        } else {
            const QImage picture = netcost::picture::loadPicture(path);
            answer = "picture " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
        }
    } catch (const netcost::HandlerError& error) {
        answer = QByteArray("error ") + error.what();
    } catch (const std::exception& error) {
        answer = QByteArray("escaped ") + error.what();
    }
    std::printf("%s\npeak %ld\n", answer.constData(), netcost::test::peakMegabytes() - before);
    return 0;
}

struct ChildAnswer {
    QString answer;
    long peakMegabytes = -1;
    bool ended = false;
    QString how;  // how a child that did not end well ended
};

// Under wine a program now and then fails to start: it ends at once,
// unsuccessfully, with no output at all (scripts/wine-run starts the tests
// again for it). A child that ends so is started again, at most twice, and
// each start again is reported; a child that fails on its own fails.
#ifdef Q_OS_WIN
constexpr int kStartsAgain = 2;
#else
constexpr int kStartsAgain = 0;
#endif
constexpr int kFailedStartMilliseconds = 10'000;

// Waits for the child as long as a busy machine could ever need: the bound
// only proves that a read does not block.
ChildAnswer readInChild(const QString& mode, const QString& path, long headroomMegabytes = -1) {
    QStringList arguments{QStringLiteral("--child"), mode, path};
    if (headroomMegabytes >= 0) arguments << QString::number(headroomMegabytes);
    for (int start = 0;; ++start) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), arguments);
        ChildAnswer result;
        if (!child.waitForFinished(300'000)) {
            result.how = child.state() == QProcess::NotRunning ? QStringLiteral("not started: ") + child.errorString()
                                                               : QStringLiteral("still running after 300 s");
            child.kill();
            child.waitForFinished();
            return result;
        }
        const QByteArray output = child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        std::fputs(errors.constData(), stderr);
        result.ended = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        if (!result.ended) {
            result.how = QStringLiteral("%1 with exit code %2 after %3 ms, %4 bytes of output")
                             .arg(child.exitStatus() == QProcess::NormalExit ? QStringLiteral("ended")
                                                                              : QStringLiteral("crashed"))
                             .arg(child.exitCode())
                             .arg(clock.elapsed())
                             .arg(output.size() + errors.size());
            if (output.isEmpty() && errors.isEmpty() && clock.elapsed() < kFailedStartMilliseconds &&
                start < kStartsAgain) {
                std::fprintf(stderr, "the child %s failed to start (%s): start %d of %d again\n",
                             qPrintable(mode), qPrintable(result.how), start + 1, kStartsAgain);
                continue;
            }
        }
        // Windows writes its lines ending in CR LF.
        const QList<QByteArray> lines = output.split('\n');
        result.answer = QString::fromUtf8(lines.value(0).trimmed());
        if (lines.value(1).startsWith("peak ")) result.peakMegabytes = lines.value(1).mid(5).trimmed().toLong();
        return result;
    }
}

// ---- the files ------------------------------------------------------------

QByteArray encoded(const QImage& picture, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(90);
    if (!writer.write(picture)) qFatal("Qt cannot write %s", format);
    return bytes;
}

// Not one colour: a picture whose scans all carry data.
QImage textured(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (x * y) >> 4 & 255);
    }
    return picture;
}

// The scans of a JPEG file, each from its SOS marker to the next marker
// that is not a restart or a stuffed byte.
QList<QByteArray> scansOf(const QByteArray& jpeg) {
    QList<QByteArray> scans;
    qsizetype at = jpeg.indexOf("\xFF\xDA");
    while (at >= 0) {
        qsizetype end = at + 2;
        while (end + 1 < jpeg.size()) {
            const auto next = static_cast<unsigned char>(jpeg[end + 1]);
            if (jpeg[end] == '\xFF' && next != 0 && (next < 0xD0 || next > 0xD7)) break;
            ++end;
        }
        scans << jpeg.mid(at, end - at);
        at = jpeg.indexOf("\xFF\xDA", end);
    }
    return scans;
}

class SparseFile {
public:
    explicit SparseFile(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    }
    SparseFile& put(const QByteArray& bytes) {
        file_.write(bytes);
        return *this;
    }
    SparseFile& hole(qint64 length) {
        file_.seek(file_.pos() + length);
        return *this;
    }
    // The file's length, as holes after what was written.
    void endAt(qint64 length) { file_.resize(length); }
    ~SparseFile() {
        if (file_.size() < file_.pos()) file_.resize(file_.pos());
    }

private:
    QFile file_;
};

QByteArray pngOf(quint32 width, quint32 height) {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0802000000"));
}

QByteArray rle8Bmp(qint32 width, qint32 height) {
    const quint32 offset = 14 + 40 + 8;
    QByteArray file = "BM" + littleEndian(0) + littleEndian(0) + littleEndian(offset);
    file += littleEndian(40) + littleEndian(quint32(width)) + littleEndian(quint32(height)) + littleEndian(1, 2) +
            littleEndian(8, 2);
    file += littleEndian(1) + littleEndian(0) + littleEndian(2835) + littleEndian(2835) + littleEndian(2) +
            littleEndian(0);
    return file + QByteArray::fromHex("00000000ffffff00");
}

QByteArray gifOf1x1(const QByteArray& beforeTheImage, const QByteArray& imageData) {
    return QByteArray::fromHex("474946383961010001008000000000ffffff") + beforeTheImage +
           QByteArray::fromHex("2c00000000010001000002") + imageData;
}

const QString kUndecodable = QString::fromLatin1(netcost::picture::kUndecodable);
const QString kCutShort = QString::fromLatin1(netcost::picture::kCutShort);
const QString kOutOfMemory = QString::fromLatin1(netcost::picture::kOutOfMemory);

}  // namespace

class CraftedPicturesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row: the file, what Open answers, and the megabytes its picture
    // needs (bitmap, and coefficients of a progressive JPEG).
    void refusedOrShownWithinThePicturesMemory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<void(const QString&)>>("make");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<long>("needMegabytes");

        QTest::newRow("XPM: an unterminated string, then 1 GiB of holes")
            << "string.xpm"
            << std::function([](const QString& p) {
                   SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"").endAt(kGiB);
               })
            << kUndecodable << 0L;
        QTest::newRow("XPM: 1 GiB of holes before any string")
            << "declaration.xpm"
            << std::function([](const QString& p) { SparseFile(p).put("/* XPM */\nstatic c").endAt(kGiB); })
            << kUndecodable << 0L;
        QTest::newRow("XPM: a row that runs on through 1 GiB of holes")
            << "row.xpm"
            << std::function([](const QString& p) {
                   SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"4 4 1 1\",\n\"a c #000000\",\n\"aaaa").endAt(kGiB);
               })
            << kUndecodable << 0L;
        QTest::newRow("XPM: more colours than pixels")
            << "colours.xpm"
            << std::function([](const QString& p) {
                   SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"2 2 1000000 1\",\n").endAt(kGiB);
               })
            << kUndecodable << 0L;
        QTest::newRow("JPEG: 16383 empty APP1 markers of 64 KB (1 GiB), then a 64 x 64 picture")
            << "app1.jpg"
            << std::function([](const QString& p) {
                   const QByteArray picture = encoded(textured(64, 64), "jpeg");
                   SparseFile file(p);
                   file.put(picture.left(2));
                   for (int i = 0; i < 16383; ++i) file.put(QByteArray::fromHex("ffe1ffff")).hole(0xFFFF - 2);
                   file.put(picture.mid(2));
               })
            << "picture 64x64" << 1L;
        QTest::newRow("JPEG: the first EXIF orientation among many APP1 markers")
            << "exif.jpg"
            << std::function([](const QString& p) {
                   const QByteArray picture = encoded(textured(64, 32), "jpeg");
                   const auto app1 = [](const QByteArray& body) {
                       return QByteArray::fromHex("ffe1") + char((body.size() + 2) >> 8) + char(body.size() + 2) + body;
                   };
                   const auto exif = [&](int orientation) {
                       return app1(QByteArray("Exif\0\0MM\0*", 10) + bigEndian(8) +
                                   QByteArray::fromHex("0001 0112 0003 00000001") + char(0) + char(orientation) +
                                   QByteArray(2, '\0') + bigEndian(0));
                   };
                   SparseFile(p)
                       .put(picture.left(2))
                       .put(app1("http://ns.adobe.com/xap/1.0/" + QByteArray(1000, ' ')))
                       .put(exif(6))
                       .put(exif(1))
                       .put(picture.mid(2));
               })
            << "picture 32x64" << 1L;
        QTest::newRow("JPEG: SOI, then 10 GiB of holes")
            << "soi.jpg" << std::function([](const QString& p) { SparseFile(p).put("\xFF\xD8").endAt(10 * kGiB); })
            << kUndecodable << 0L;
        QTest::newRow("progressive JPEG: the picture, then 10 GiB of holes and no end marker")
            << "no-end.jpg"
            << std::function([](const QString& p) {
                   const QByteArray picture = encoded(textured(64, 64), "jpeg", true);
                   SparseFile(p).put(picture.chopped(2)).endAt(10 * kGiB);
               })
            << kUndecodable << 1L;
        // 1000 x 1000: bitmap 4 MB, coefficients 3 MB.
        QTest::newRow("progressive JPEG: its smallest scan repeated 10000 times")
            << "scans.jpg"
            << std::function([](const QString& p) {
                   const QByteArray picture = encoded(textured(1000, 1000), "jpeg", true);
                   const QList<QByteArray> scans = scansOf(picture);
                   QByteArray smallest = scans.value(0);
                   for (const QByteArray& scan : scans)
                       if (scan.size() < smallest.size()) smallest = scan;
                   SparseFile file(p);
                   file.put(picture.chopped(2));
                   for (int i = 0; i < 10000; ++i) file.put(smallest);
                   file.put("\xFF\xD9");
               })
            << kUndecodable << 8L;
        QTest::newRow("progressive JPEG as written: every scan kept")
            << "progressive.jpg"
            << std::function([](const QString& p) {
                   SparseFile(p).put(encoded(textured(1000, 1000), "jpeg", true));
               })
            << "picture 1000x1000" << 8L;
        QTest::newRow("PNG: a valid header, then 10 GiB of holes")
            << "zeros.png" << std::function([](const QString& p) { SparseFile(p).put(pngOf(64, 64)).endAt(10 * kGiB); })
            << kUndecodable << 1L;
        QTest::newRow("PNG: a 2 GiB chunk of its own before the pixels")
            << "chunk.png"
            << std::function([](const QString& p) {
                   const QByteArray picture = encoded(textured(64, 64), "png");
                   SparseFile(p)
                       .put(picture.left(33))
                       .put(bigEndian(0x7FFFFFF0) + "ruSt")
                       .hole(0x7FFFFFF0)
                       .put(bigEndian(0) + picture.mid(33));
               })
            << kUndecodable << 1L;
        QTest::newRow("BMP: RLE8 of 1 x (2^31 - 1), 10 GiB")
            << "tall.bmp"
            << std::function([](const QString& p) { SparseFile(p).put(rle8Bmp(1, 0x7FFFFFFF)).endAt(10 * kGiB); })
            << kUndecodable << 0L;
        QTest::newRow("BMP: RLE8 of 4096 x 4096, then 10 GiB of line ends")
            << "lines.bmp"
            << std::function([](const QString& p) { SparseFile(p).put(rle8Bmp(4096, 4096)).endAt(10 * kGiB); })
            << "picture 4096x4096" << 64L;
        QTest::newRow("BMP: RLE8 moves that go nowhere")
            << "moves.bmp"
            << std::function([](const QString& p) {
                   QByteArray moves;
                   for (int i = 0; i < 100000; ++i) moves += QByteArray::fromHex("00020000");
                   SparseFile(p).put(rle8Bmp(64, 64)).put(moves);
               })
            << kUndecodable << 0L;
        QTest::newRow("BMP: RLE8 runs past the row")
            << "runs.bmp"
            << std::function([](const QString& p) {
                   QByteArray runs;
                   for (int i = 0; i < 100000; ++i) runs += QByteArray::fromHex("ff01");
                   SparseFile(p).put(rle8Bmp(64, 64)).put(runs);
               })
            << kUndecodable << 0L;
        QTest::newRow("PBM: P1 with a # comment of 10 GiB")
            << "comment.pbm" << std::function([](const QString& p) { SparseFile(p).put("P1\n#").endAt(10 * kGiB); })
            << kUndecodable << 0L;
        QTest::newRow("PGM: a picture, then 10 GiB of holes")
            << "tail.pgm"
            << std::function([](const QString& p) {
                   SparseFile(p).put(encoded(textured(64, 64).convertToFormat(QImage::Format_Grayscale8), "pgm")).endAt(10 * kGiB);
               })
            << "picture 64x64" << 1L;
        QTest::newRow("XPM: a picture, then 1 GiB of holes")
            << "tail.xpm"
            << std::function([](const QString& p) {
                   SparseFile(p).put(encoded(textured(64, 64).convertToFormat(QImage::Format_Indexed8), "xpm")).endAt(kGiB);
               })
            << "picture 64x64" << 1L;
        QTest::newRow("PNG: a picture, then 10 GiB of holes")
            << "tail.png"
            << std::function([](const QString& p) { SparseFile(p).put(encoded(textured(64, 64), "png")).endAt(10 * kGiB); })
            << "picture 64x64" << 1L;
        QTest::newRow("GIF: no block where one must stand, then 10 GiB of holes")
            << "holes.gif"
            << std::function([](const QString& p) {
                   SparseFile(p).put(QByteArray::fromHex("474946383961010001008000000000ffffff")).endAt(10 * kGiB);
               })
            << kUndecodable << 0L;
        QTest::newRow("GIF: 17 MB of extensions before the image")
            << "extensions.gif"
            << std::function([](const QString& p) {
                   QByteArray extension = QByteArray::fromHex("21fe") + char(255) + QByteArray(255, 'x') + '\0';
                   SparseFile(p).put(gifOf1x1(extension.repeated(66000), QByteArray::fromHex("02024c01003b")));
               })
            << kUndecodable << 0L;
        QTest::newRow("GIF: 2 MB of image data for one pixel")
            << "data.gif"
            << std::function([](const QString& p) {
                   const QByteArray block = char(255) + QByteArray(255, '\0');
                   SparseFile(p).put(gifOf1x1({}, block.repeated(8200) + QByteArray::fromHex("003b")));
               })
            << kUndecodable << 0L;
    }

    void refusedOrShownWithinThePicturesMemory() {
        QFETCH(QString, name);
        QFETCH(std::function<void(const QString&)>, make);
        QFETCH(QString, answer);
        QFETCH(long, needMegabytes);
        make(path(name));
        const ChildAnswer load = readInChild(QStringLiteral("load"), path(name));
        QVERIFY2(load.ended, qPrintable(QStringLiteral("the read did not end: ") + load.how));
        QCOMPARE(load.answer, answer.startsWith(QLatin1String("picture ")) ? answer : QStringLiteral("error ") + answer);
        QVERIFY2(load.peakMegabytes <= needMegabytes + kSmallConstantMegabytes,
                 qPrintable(QStringLiteral("peak %1 MB").arg(load.peakMegabytes)));
        const ChildAnswer preview = readInChild(QStringLiteral("preview"), path(name));
        QVERIFY2(preview.ended, qPrintable(QStringLiteral("the preview did not end: ") + preview.how));
        if (!answer.startsWith(QLatin1String("picture "))) QCOMPARE(preview.answer, QStringLiteral("preview 0x0"));
        QVERIFY2(preview.peakMegabytes <= needMegabytes + kSmallConstantMegabytes,
                 qPrintable(QStringLiteral("preview peak %1 MB").arg(preview.peakMegabytes)));
        QFile::remove(path(name));
    }

#if !defined(Q_OS_WIN) && !defined(NETCOST_ADDRESS_SANITIZER)
    // A process's address space cannot be limited under the address
    // sanitizer, which reserves terabytes for itself: these rows are built
    // in the plain build only.
    void outOfMemoryIsTheProgramsOwnMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<void(const QString&)>>("make");
        QTest::addColumn<long>("headroomMegabytes");
        QTest::addColumn<QString>("answer");

        // 6000 x 6000: a bitmap of 137 MiB.
        QTest::newRow("PNG whose bitmap does not fit")
            << "big.png"
            << std::function([](const QString& p) {
                   SparseFile(p).put(pngOf(6000, 6000)).put(pngChunk("IDAT", QByteArray(120000, 'x'))).put(pngChunk("IEND", {}));
               })
            << 64L << kOutOfMemory;
        QTest::newRow("JPEG whose bitmap does not fit")
            << "big.jpg" << std::function([](const QString& p) { SparseFile(p).put(encoded(textured(6000, 6000), "jpeg")); })
            << 64L << kOutOfMemory;
        // 3000 x 3000: a bitmap of 34 MiB, coefficients of 26 MiB.
        QTest::newRow("progressive JPEG whose coefficients do not fit beside its bitmap")
            << "coefficients.jpg"
            << std::function([](const QString& p) { SparseFile(p).put(encoded(textured(3000, 3000), "jpeg", true)); })
            << 44L << kOutOfMemory;
        QTest::newRow("BMP (Qt's reader) whose bitmap does not fit")
            << "big.bmp"
            << std::function([](const QString& p) {
                   QImage header(6000, 6000, QImage::Format_RGB888);
                   header.fill(Qt::white);
                   const QByteArray bmp = encoded(header, "bmp");
                   SparseFile(p).put(bmp.left(54)).endAt(bmp.size());
               })
            << 64L << kOutOfMemory;
        QTest::newRow("a small PNG with next to no memory left")
            << "small.png" << std::function([](const QString& p) { SparseFile(p).put(encoded(textured(300, 300), "png")); })
            << 0L << kOutOfMemory;
    }

    void outOfMemoryIsTheProgramsOwnMessage() {
        QFETCH(QString, name);
        QFETCH(std::function<void(const QString&)>, make);
        QFETCH(long, headroomMegabytes);
        QFETCH(QString, answer);
        make(path(name));
        const ChildAnswer load = readInChild(QStringLiteral("load"), path(name), headroomMegabytes);
        QVERIFY2(load.ended, qPrintable(QStringLiteral("the read ended the process: ") + load.how));
        QCOMPARE(load.answer, QStringLiteral("error ") + answer);
        const ChildAnswer preview = readInChild(QStringLiteral("preview"), path(name), headroomMegabytes);
        QVERIFY2(preview.ended, qPrintable(QStringLiteral("the preview ended the process: ") + preview.how));
        QVERIFY2(preview.answer.startsWith(QLatin1String("preview ")), qPrintable(preview.answer));
        QFile::remove(path(name));
    }
#endif
};

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QGuiApplication application(argc, argv);
    CraftedPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "crafted_pictures_test.moc"
