// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Files built to escape the readers' bounds: long runs of what no picture
// can use (holes of gigabytes, markers, repeated scans, comments, codes
// that give no pixel), each refused with its message or shown when it is a
// real picture, within the memory the announced picture needs and a small
// constant besides, whatever the file's length. The files are sparse: they
// cost next to nothing on disk. Each is read by a child process of this
// test, so that its peak memory is its own; the children also read under
// an address-space limit, where every failed allocation must end in the
// program's own message and a preview in none.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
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

#include "core/errors.h"
#include "picture/picture_loader.h"
#include "picture/picture_messages.h"
#include "picture/picture_preview.h"
#include "support/bytes_read.h"
#include "support/hostile_pictures.h"
#include "support/peak_memory.h"

namespace {

using netcost::test::encoded;
using netcost::test::pngChunk;
using netcost::test::pngOf;
using netcost::test::SparseFile;
using netcost::test::textured;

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
// The most a read may hold for a picture that needs so many megabytes: the
// sanitizer shadows each 8 bytes of it with one more.
constexpr long mostMegabytes(long needMegabytes) {
    return needMegabytes + kSmallConstantMegabytes + (kSanitized ? needMegabytes / 8 : 0);
}

// ---- the child: reads one file and tells how it went ----------------------

#if !defined(Q_OS_WIN)
long addressSpaceMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

// Caps the address space at what the process holds now plus the headroom: with 200 MB in use and a
// headroom of 64, the limit is 264 << 20 bytes. The hard limit is set to the same value, so an
// ordinary process cannot raise it again.
void limitAddressSpace(long headroomMegabytes) {
    const rlim_t bytes = static_cast<rlim_t>(addressSpaceMegabytes() + headroomMegabytes) << 20;
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::perror("setrlimit");
}
#endif

// Arguments: load|preview FILE [HEADROOM_MB]. Prints one line: "picture
// WxH", "preview WxH" (0x0 for none), "error MESSAGE" or "escaped WHAT";
// then "peak MB" of what the read added, and "read MB" it read from files.
int childMain(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QByteArray mode = argv[2];
    const QString path = QString::fromLocal8Bit(argv[3]);
    QImage warmUp(8, 8, QImage::Format_RGB32);  // the image code paged in before the measure
    warmUp.fill(Qt::white);
    (void)warmUp.scaled(4, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const long before = netcost::test::peakMegabytes();
    const long readBefore = netcost::test::bytesReadMegabytes();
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
    std::printf("%s\npeak %ld\nread %ld\n", answer.constData(), netcost::test::peakMegabytes() - before,
                netcost::test::bytesReadMegabytes() - readBefore);
    return 0;
}

struct ChildAnswer {
    QString answer;
    long peakMegabytes = -1;
    long readMegabytes = -1;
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
        if (lines.value(2).startsWith("read ")) result.readMegabytes = lines.value(2).mid(5).trimmed().toLong();
        return result;
    }
}

const QString kOutOfMemory = QString::fromLatin1(netcost::picture::kOutOfMemory);

}  // namespace

class CraftedPicturesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row: the file, what Open answers, the megabytes its picture
    // needs, and where its length is what a reader might go on through, the
    // most it may read of it.
    void refusedOrShownWithinThePicturesMemory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<void(const QString&)>>("make");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<long>("needMegabytes");
        QTest::addColumn<long>("mostReadMegabytes");
        for (const netcost::test::HostilePicture& picture : netcost::test::hostilePictures())
            QTest::newRow(picture.what) << QString::fromLatin1(picture.name) << picture.make << picture.answer
                                        << picture.needMegabytes << picture.mostReadMegabytes;
    }

    void refusedOrShownWithinThePicturesMemory() {
        QFETCH(QString, name);
        QFETCH(std::function<void(const QString&)>, make);
        QFETCH(QString, answer);
        QFETCH(long, needMegabytes);
        QFETCH(long, mostReadMegabytes);
        make(path(name));
        const ChildAnswer load = readInChild(QStringLiteral("load"), path(name));
        QVERIFY2(load.ended, qPrintable(QStringLiteral("the read did not end: ") + load.how));
        QCOMPARE(load.answer, answer.startsWith(QLatin1String("picture ")) ? answer : QStringLiteral("error ") + answer);
        QVERIFY2(load.peakMegabytes <= mostMegabytes(needMegabytes),
                 qPrintable(QStringLiteral("peak %1 MB").arg(load.peakMegabytes)));
        const ChildAnswer preview = readInChild(QStringLiteral("preview"), path(name));
        QVERIFY2(preview.ended, qPrintable(QStringLiteral("the preview did not end: ") + preview.how));
        if (!answer.startsWith(QLatin1String("picture "))) QCOMPARE(preview.answer, QStringLiteral("preview 0x0"));
        QVERIFY2(preview.peakMegabytes <= mostMegabytes(needMegabytes),
                 qPrintable(QStringLiteral("preview peak %1 MB").arg(preview.peakMegabytes)));
        if (mostReadMegabytes >= 0) {
            for (const ChildAnswer* read : {&load, &preview})
                QVERIFY2(read->readMegabytes >= 0 && read->readMegabytes <= mostReadMegabytes,
                         qPrintable(QStringLiteral("read %1 MB").arg(read->readMegabytes)));
        }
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

// Stands in place of QTEST_MAIN because the executable is also its own child. The child has to
// branch off before the application object is made, since childMain creates one itself and Qt
// allows a single one per process.
int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QGuiApplication application(argc, argv);
    CraftedPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "crafted_pictures_test.moc"
