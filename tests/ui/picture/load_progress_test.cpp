// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// A long read reports how far it has come while it decodes, and stops with
// LoadCancelled soon after it is cancelled, in every kind of reader: rows
// of PNG and TIFF (a CMYK or JPEG one in a single strip too), passes of
// baseline and progressive JPEG, bytes read by Qt's
// readers (a GIF's codes are followed beside that decode). The read runs on a thread of its own, as the window runs it.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <tiffio.h>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "picture/load_progress.h"
#include "picture/picture_loader.h"
#include "support/hostile_pictures.h"
#include "support/picture_bytes.h"

using netcost::picture::LoadCancelled;
using netcost::picture::LoadProgress;

namespace {

enum class Outcome { kPicture, kCancelled, kFailed };

struct Read {
    Outcome outcome = Outcome::kFailed;
    QSize size;
};

Read readOnAThread(const QString& path, LoadProgress& progress, std::atomic<bool>& done) {
    Read read;
    std::thread reader([&] {
        try {
            read.size = netcost::picture::loadPicture(path, &progress).size();
            read.outcome = Outcome::kPicture;
        } catch (const LoadCancelled&) {
            read.outcome = Outcome::kCancelled;
        } catch (const std::exception&) {
            read.outcome = Outcome::kFailed;
        }
        done = true;
    });
    reader.join();
    return read;
}

// Cancels itself at the first step short of the end, on the reading thread,
// so the read has certainly been cancelled in the middle of its decode.
class CancelledMidway : public LoadProgress {
public:
    bool sawAStep = false;

    void report(qint64 done, qint64 total) override {
        LoadProgress::report(done, total);
        const int step = permille();
        if (sawAStep || step <= 0 || step >= 1000) return;
        sawAStep = true;
        cancel();
    }
};

}  // namespace

class LoadProgressTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString grey(const QString& name, const char* format) {
        const QString path = dir_.filePath(name);
        if (QFile::exists(path)) return path;
        QImage picture(6000, 6000, QImage::Format_Grayscale8);
        picture.fill(200);
        for (int y = 0; y < picture.height(); y += 7) picture.scanLine(y)[y % picture.width()] = 0;
        if (!picture.save(path, format)) qFatal("Qt cannot write %s", format);
        return path;
    }

    // A 6000 x 6000 uncompressed BMP whose pixels are holes: black, and
    // nothing on disk.
    QString sparseBmp() {
        const QString path = dir_.filePath(QStringLiteral("holes.bmp"));
        QByteArray header;
        {
            QBuffer buffer(&header);
            buffer.open(QIODevice::WriteOnly);
            QImage(8, 8, QImage::Format_RGB888).save(&buffer, "BMP");
        }
        header.truncate(54);
        const auto put = [&](int at, quint32 value) {
            for (int i = 0; i < 4; ++i) header[at + i] = char(value >> (8 * i));
        };
        const quint32 pixels = 6000 * 6000 * 3;
        put(2, 54 + pixels);
        put(18, 6000);
        put(22, 6000);
        put(34, pixels);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(header);
        file.resize(54 + pixels);
        return path;
    }

    // A 6000 x 6000 GIF whose left quarter is noise: megabytes of codes,
    // followed while Qt decodes them.
    QString noisyGif() {
        const QString path = dir_.filePath(QStringLiteral("noise.gif"));
        if (QFile::exists(path)) return path;
        quint32 noise = 1;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(netcost::test::fourGreyGif(6000, 6000, [&](int x, int) {
            noise = noise * 1664525u + 1013904223u;
            return x < 1500 ? int(noise >> 30) : 3;
        }));
        return path;
    }

    // A 6000 x 6000 grey TIFF in deflate strips: a file of kilobytes.
    QString deflateTiff() {
        const QString path = dir_.filePath(QStringLiteral("grey.tif"));
        QFile file(path);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(netcost::test::deflateTiff(6000, 6000, 1)) < 0))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // A 6000 x 6000 TIFF in a single strip, CMYK in deflate or YCbCr in
    // JPEG: kinds libtiff converts to colour, in a strip far larger than
    // a band of rows.
    QString oneStripTiff(bool jpeg) {
        const QString path = dir_.filePath(jpeg ? QStringLiteral("ycbcr.tif") : QStringLiteral("cmyk.tif"));
        if (QFile::exists(path)) return path;
        constexpr uint32_t kSide = 6000;
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        if (!tiff) qFatal("cannot write %s", qPrintable(path));
        const uint16_t samples = jpeg ? 3 : 4;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSide);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSide);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kSide);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, jpeg ? COMPRESSION_JPEG : COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, jpeg ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_SEPARATED);
        if (jpeg) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        std::vector<uchar> row(std::size_t{kSide} * samples);
        bool written = true;
        for (uint32_t y = 0; y < kSide && written; ++y) {
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = uchar(i / samples % 251 == y % 251 ? 0 : 230);
            written = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
        }
        TIFFClose(tiff);
        if (!written) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString fileFor(const QString& kind) {
        if (kind == QLatin1String("png")) return grey(QStringLiteral("grey.png"), "PNG");
        if (kind == QLatin1String("jpeg")) return grey(QStringLiteral("grey.jpg"), "JPEG");
        if (kind == QLatin1String("progressive jpeg")) return QStringLiteral(NETCOST_TEST_DATA_DIR "/jpeg/progressive-6000.jpg");
        if (kind == QLatin1String("gif")) return noisyGif();
        if (kind == QLatin1String("tiff")) return deflateTiff();
        if (kind == QLatin1String("cmyk tiff in one strip")) return oneStripTiff(false);
        if (kind == QLatin1String("jpeg tiff in one strip")) return oneStripTiff(true);
        return sparseBmp();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void eachReader_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"png", "jpeg", "progressive jpeg", "bmp", "gif", "tiff", "cmyk tiff in one strip",
                                 "jpeg tiff in one strip"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    // Not cancelled, the read gives the picture it gives without a
    // progress, and ends at 1000 per mille.
    void eachReader() {
        QFETCH(QString, kind);
        const QString path = fileFor(kind);
        QVERIFY2(QFile::exists(path), qPrintable(path + " is missing"));
        LoadProgress progress;
        std::atomic<bool> done{false};
        const Read read = readOnAThread(path, progress, done);
        QCOMPARE(int(read.outcome), int(Outcome::kPicture));
        QCOMPARE(read.size, QSize(6000, 6000));
        QCOMPARE(progress.permille(), 1000);
    }

    void stopsWhileItDecodes_data() { eachReader_data(); }

    // Cancelled on the reading thread at the first step it reports short
    // of the end, the read stops with LoadCancelled: it reported while
    // decoding, and it looked at the cancel after that.
    void stopsWhileItDecodes() {
        QFETCH(QString, kind);
        const QString path = fileFor(kind);
        QVERIFY2(QFile::exists(path), qPrintable(path + " is missing"));
        CancelledMidway progress;
        std::atomic<bool> done{false};
        const Read read = readOnAThread(path, progress, done);
        QVERIFY2(progress.sawAStep, "the read reported no step short of its end");
        QCOMPARE(int(read.outcome), int(Outcome::kCancelled));
    }

    void stopsBeforeItStarts() {
        LoadProgress progress;
        progress.cancel();
        QVERIFY_THROWS_EXCEPTION(LoadCancelled, netcost::picture::loadPicture(fileFor(QStringLiteral("png")), &progress));
    }
};

QTEST_MAIN(LoadProgressTest)
#include "load_progress_test.moc"
