// SPDX-FileCopyrightText: 2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The TIFF reader gives the pixels Qt's TIFF reader gives, as the bitmap
// shows them, for every kind of TIFF a plan may come in: grey, bilevel,
// palette, 16-bit, RGB, alpha of each kind, planes, tiles, JPEG, a second
// page, each orientation. The files are written with libtiff here.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <tiffio.h>

#include <cstdlib>
#include <vector>

#include "core/errors.h"
#include "picture/load_progress.h"
#include "picture/picture_messages.h"
#include "picture/picture_reader.h"
#include "picture/tiff_reader.h"

using netcost::picture::LoadCancelled;
using netcost::picture::LoadProgress;
using netcost::picture::PictureReader;
using netcost::picture::TiffReader;

namespace {

// How a fixture is written: 1-, 4-, 8- or 16-bit samples, so many a pixel,
// the last an alpha of the kind given where extra is not -1.
struct TiffKind {
    // The defaults describe a small grey picture, so a data row names just the fields in which it
    // differs.
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t bits = 8;
    uint16_t samples = 1;
    int extra = -1;
    uint16_t compression = COMPRESSION_ADOBE_DEFLATE;
    uint16_t planar = PLANARCONFIG_CONTIG;
    // 0 means strips; with tiles, rowsPerStrip is not used. TIFF wants tile sides in multiples of
    // 16.
    uint32_t tile = 0;  // the side of square tiles, or strips
    // 35 rows in strips of 5 make seven strips; refusesAStripPastTheEnd moves the seventh.
    uint32_t rowsPerStrip = 5;
    // Not a multiple of 8 or 16: a bilevel row ends in three unused bits, and the tiles at the
    // right edge are partly padding.
    int width = 37;
    int height = 35;
    // The TIFF tag's value, 1 to 8. width and height are those stored; from 5 on the picture is
    // shown with the two exchanged.
    int orientation = 1;
    bool bigEndian = false;
    bool secondPage = false;
    bool ours = true;  // read by our reader, not left to Qt's
    bool cancellable = true;  // between its rows: not a strip read whole straight into the bitmap
};

// Samples that differ from pixel to pixel and from sample to sample; an
// alpha that takes 0, 255 and values between.
unsigned sampleAt(int x, int y, int sample, bool alpha, int bits) {
    // The remainder is 0 to 4, scaled to the largest sample: with 8 bits the alphas are 0, 63,
    // 127, 191 and 255.
    if (alpha) return unsigned((x * 13 + y * 7) % 5) * ((1u << bits) - 1) / 4;
    // The x * y term keeps one row from being a shifted copy of another, so a picture read a row
    // off does not match by chance.
    const unsigned v = unsigned(x * 29 + y * 47 + sample * 71 + x * y / 3);
    // For 16 bits, v * 257 puts the low byte of v into both bytes and adding x makes them differ:
    // x = 1, y = 0 gives 0x1D1D + 1 = 0x1D1E. Taking the wrong byte then shows.
    return bits == 16 ? (v * 257 + unsigned(x)) & 0xFFFF : v & ((1u << bits) - 1);
}

// One plane's row (or the interleaved row), packed as TIFF packs it.
std::vector<uchar> rowOf(const TiffKind& k, int width, int y, int plane) {
    const int perPixel = k.planar == PLANARCONFIG_CONTIG ? k.samples : 1;
    // Rounded up to whole bytes: 37 one-bit samples take 5. The bytes start at zero, which the |=
    // for narrow samples below relies on.
    std::vector<uchar> row((std::size_t(width) * perPixel * k.bits + 7) / 8);
    std::size_t bit = 0;
    for (int x = 0; x < width; ++x) {
        for (int i = 0; i < perPixel; ++i, bit += k.bits) {
            const int sample = k.planar == PLANARCONFIG_CONTIG ? i : plane;
            // Only the last sample gets alpha values, and only if an extra sample is named; with
            // extra at -1 a fourth sample follows the colour pattern.
            const unsigned v = sampleAt(x, y, sample, k.extra >= 0 && sample == k.samples - 1, k.bits);
            if (k.bits == 16) {
                // Written in the machine's own byte order; libtiff swaps the bytes if the file is
                // of the other order.
                const uint16_t word = uint16_t(v);
                std::memcpy(row.data() + bit / 8, &word, 2);
            } else if (k.bits == 8) {
                row[bit / 8] = uchar(v);
            } else {
                // The leftmost pixel takes the highest bits: a one-bit sample at bit 10 goes into
                // byte 1, shifted by 8 - 1 - 2 = 5. Samples of 1 or 4 bits never straddle two
                // bytes.
                row[bit / 8] |= uchar(v << (8 - k.bits - bit % 8));
            }
        }
    }
    return row;
}

// Writes one directory of the file. The tags come before the samples because libtiff works out
// strip and tile sizes from them, and the JPEG tags exist only once the compression is set. The
// size is passed apart from k so that a second page can be smaller. A failed check returns from
// here alone, so the caller has to ask whether the test has failed.
void writePage(TIFF* tiff, const TiffKind& k, int width, int height) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, k.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, k.samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, k.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, k.compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, k.photometric);
    // Orientation 1 is what TIFF assumes when the tag is absent, so the upright fixtures also
    // cover files without it.
    if (k.orientation != 1) TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(k.orientation));
    if (k.extra >= 0) {
        const uint16_t extra = uint16_t(k.extra);
        // One extra sample is named even where five samples leave two beyond RGB.
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // libtiff reads 2 to the power of the bits per sample from each array, 16 entries for 4 bits
    // and 256 for 8, so the arrays must be that long.
    std::vector<uint16_t> red(std::size_t{1} << k.bits), green(red.size()), blue(red.size());
    if (k.photometric == PHOTOMETRIC_PALETTE) {
        for (std::size_t i = 0; i < red.size(); ++i) {
            // Map entries have 16 bits: entry 1 has red 37 * 256 + 1, which is 37 once reduced to
            // 8 bits. The low bytes are there to show a wrong reduction.
            red[i] = uint16_t((i * 37 % 256) * 256 + i % 7);
            green[i] = uint16_t((255 - i % 256) * 256 + 3);
            blue[i] = uint16_t((i * 91 % 256) * 256);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    if (k.compression == COMPRESSION_JPEG) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 90);
        // Lets libtiff take RGB rows and turn them into YCbCr itself, so rowOf needs no case for
        // it. JPEG loses detail, but both readers decode the same file and can still be held to
        // equal pixels.
        if (k.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    // Separate planes are written one whole plane after another, interleaved samples in a single
    // pass.
    const int planes = k.planar == PLANARCONFIG_CONTIG ? 1 : k.samples;
    if (k.tile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, k.tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, k.tile);
        const tmsize_t tileRow = TIFFTileRowSize(tiff);
        std::vector<uchar> tile(std::size_t(TIFFTileSize(tiff)));
        for (int plane = 0; plane < planes; ++plane) {
            for (int ty = 0; ty < height; ty += int(k.tile)) {
                for (int tx = 0; tx < width; tx += int(k.tile)) {
                    // Tiles at the right and bottom edges are not filled; without this they would
                    // carry remains of the tile before.
                    std::fill(tile.begin(), tile.end(), uchar(0));
                    for (int i = 0; i < int(k.tile) && ty + i < height; ++i) {
                        const std::vector<uchar> row = rowOf(k, width, ty + i, plane);
                        // The byte of the row where this tile starts. A bilevel tile row has 2
                        // bytes, so tx = 32 gives 32 * 2 / 16 = 4; tx is a multiple of the tile
                        // side, so nothing is lost in the division.
                        const std::size_t from = std::size_t(tx) * tileRow / k.tile;
                        // The last tile takes what the row has left: an RGB row of 111 bytes has
                        // 15 after byte 96, not the 48 of a full tile row.
                        std::memcpy(tile.data() + std::size_t(i) * tileRow, row.data() + from,
                                    std::min<std::size_t>(std::size_t(tileRow), row.size() - from));
                    }
                    QVERIFY(TIFFWriteTile(tiff, tile.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(plane)) >= 0);
                }
            }
        }
    } else {
        // JPEG's strips are of whole blocks, or the whole picture.
        const bool blocks = k.compression == COMPRESSION_JPEG && k.rowsPerStrip < uint32_t(height);
        // JPEG fixtures with the default of 5 rows get 16, so 35 rows make three strips; one strip
        // of 3000 rows stays as it is.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, blocks ? 16u : k.rowsPerStrip);
        for (int plane = 0; plane < planes; ++plane) {
            for (int y = 0; y < height; ++y) {
                // A fresh copy for each call, since libtiff may swap the bytes of the buffer it is
                // given.
                std::vector<uchar> row = rowOf(k, width, y, plane);
                QVERIFY(TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(plane)) >= 0);
            }
        }
    }
    QVERIFY(TIFFWriteDirectory(tiff));
}

void writeTiff(const QString& path, const TiffKind& k) {
    // "b" and "l" choose the byte order of the file, whatever the machine's own.
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), k.bigEndian ? "wb" : "wl");
    QVERIFY(tiff);
    writePage(tiff, k, k.width, k.height);
    if (k.secondPage) {
        // Differs from the first page in size and colours, so a reader that takes the wrong page
        // fails at the size comparison.
        TiffKind second = k;
        second.photometric = PHOTOMETRIC_MINISWHITE;
        second.samples = 1;
        second.extra = -1;
        writePage(tiff, second, 11, 13);
    }
    TIFFClose(tiff);
}

// What Open showed of a picture read by Qt: alpha multiplied in and laid on
// white, as on paper.
QImage asShownByQt(const QString& path) {
    QImageReader reader(path, "tiff");
    // Turns the picture as its orientation tag says; without it Qt gives the pixels as stored.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull()) return picture;
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = pixel[x];
            // Premultiplied colours are at most their alpha, so the sum cannot pass 255: red 100
            // at alpha 127 becomes 100 + 128 = 228, and a fully transparent pixel becomes white.
            const int under = 255 - qAlpha(p);
            pixel[x] = qRgb(qRed(p) + under, qGreen(p) + under, qBlue(p) + under);
        }
    }
    // qRgb has set each alpha to 255, so the bytes are valid RGB32 already and only the label
    // changes.
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

// The first pixel where two bitmaps differ, or an empty text.
QString firstDifference(const QImage& ours, const QImage& qt, int tolerance) {
    // Comes first because the loop asks both bitmaps for the same positions. A missed quarter turn
    // shows here, as 37x35 against 35x37.
    if (ours.size() != qt.size())
        return QStringLiteral("%1x%2 against %3x%4").arg(ours.width()).arg(ours.height()).arg(qt.width()).arg(qt.height());
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance)
                return QStringLiteral("at %1,%2: %3 against %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16);
        }
    }
    return {};
}

// Cancels as soon as the reader has told that it has come some way.
class CancelledOnTheWay : public LoadProgress {
public:
    void report(qint64 done, qint64 total) override {
        LoadProgress::report(done, total);
        // Cancels strictly between start and end: a reader that reports nothing in between is
        // never cancelled, and the test that expects LoadCancelled fails.
        if (done > 0 && done < total) cancel();
    }
};

}  // namespace

// Lets QtTest keep a TiffKind in a data column. It specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TiffKind)

class TiffReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void givesQtsPixels_data() {
        QTest::addColumn<TiffKind>("kind");
        // The parameter type turns a braced list into a TiffKind, which operator<< could not do by
        // itself.
        const auto row = [](const char* name, TiffKind kind) { QTest::newRow(name) << kind; };
        row("grey", {});
        row("grey, uncompressed, big-endian", {.compression = COMPRESSION_NONE, .bigEndian = true});
        row("grey, white is zero", {.photometric = PHOTOMETRIC_MINISWHITE, .compression = COMPRESSION_LZW});
        row("bilevel", {.bits = 1, .compression = COMPRESSION_PACKBITS});
        row("bilevel, white is zero", {.photometric = PHOTOMETRIC_MINISWHITE, .bits = 1});
        row("grey of 4 bits", {.bits = 4});
        row("grey of 16 bits", {.bits = 16});
        row("grey with alpha", {.samples = 2, .extra = EXTRASAMPLE_UNASSALPHA});
        row("palette", {.photometric = PHOTOMETRIC_PALETTE});
        row("palette of 4 bits", {.photometric = PHOTOMETRIC_PALETTE, .bits = 4});
        row("RGB", {.photometric = PHOTOMETRIC_RGB, .samples = 3});
        row("RGB, LZW, big-endian", {.photometric = PHOTOMETRIC_RGB, .samples = 3, .compression = COMPRESSION_LZW, .bigEndian = true});
        row("RGB in planes", {.photometric = PHOTOMETRIC_RGB, .samples = 3, .planar = PLANARCONFIG_SEPARATE});
        row("RGB with unassociated alpha", {.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_UNASSALPHA});
        row("RGB with associated alpha", {.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_ASSOCALPHA});
        row("RGB with an unnamed extra sample", {.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_UNSPECIFIED});
        row("RGB and a fourth sample, not named", {.photometric = PHOTOMETRIC_RGB, .samples = 4});
        row("RGB with alpha in planes", {.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_UNASSALPHA, .planar = PLANARCONFIG_SEPARATE});
        row("RGB with two extra samples", {.photometric = PHOTOMETRIC_RGB, .samples = 5, .extra = EXTRASAMPLE_ASSOCALPHA});
        // TiffReader must decline this one, yet PictureReader still has to give Qt's pixels.
        row("RGB of 16 bits (Qt's reader)", {.photometric = PHOTOMETRIC_RGB, .bits = 16, .samples = 3, .ours = false});
        row("CMYK", {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4});
        row("JPEG, YCbCr", {.photometric = PHOTOMETRIC_YCBCR, .samples = 3, .compression = COMPRESSION_JPEG});
        row("JPEG, grey", {.compression = COMPRESSION_JPEG});
        row("grey in tiles", {.tile = 16});
        row("bilevel in tiles", {.bits = 1, .tile = 16});
        row("grey of 16 bits in tiles", {.bits = 16, .tile = 16});
        row("RGB in tiles", {.photometric = PHOTOMETRIC_RGB, .samples = 3, .tile = 16});
        row("RGB with alpha in tiles", {.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_ASSOCALPHA, .tile = 16});
        row("RGB, the first of two pages", {.photometric = PHOTOMETRIC_RGB, .samples = 3, .secondPage = true});
        // Strips larger than the reader holds at once: read a row at a
        // time, those of the kinds the RGBA interface converts too; in
        // planes through that interface straight into the bitmap, or in
        // bands when the picture is turned a quarter.
        const TiffKind oneStrip{.rowsPerStrip = 3000, .width = 3000, .height = 3000};
        // One strip of 3000 x 3000 bytes, 9 MB.
        row("grey in one strip of 3000 rows", oneStrip);
        row("grey in one strip, orientation 6", [&] { TiffKind k = oneStrip; k.orientation = 6; return k; }());
        row("grey of 4 bits in one strip", [&] { TiffKind k = oneStrip; k.bits = 4; return k; }());
        row("grey with alpha in one strip", [&] {
            TiffKind k = oneStrip;
            k.samples = 2;
            k.extra = EXTRASAMPLE_UNASSALPHA;
            return k;
        }());
        row("RGB with two extra samples in one strip", [&] {
            TiffKind k = oneStrip;
            k.photometric = PHOTOMETRIC_RGB;
            k.samples = 5;
            k.extra = EXTRASAMPLE_ASSOCALPHA;
            return k;
        }());
        // Upright, a half turn and a quarter turn. k is changed step by step, so each row inherits
        // what the one before set; extra has to go back to -1 for CMYK, or its fourth sample would
        // be written as alpha.
        for (const int orientation : {1, 3, 6}) {
            TiffKind k = oneStrip;
            k.photometric = PHOTOMETRIC_RGB;
            k.samples = 4;
            k.extra = EXTRASAMPLE_UNASSALPHA;
            k.orientation = orientation;
            QTest::addRow("RGB with alpha in one strip, orientation %d", orientation) << k;
            k.photometric = PHOTOMETRIC_SEPARATED;
            k.extra = -1;
            QTest::addRow("CMYK in one strip, orientation %d", orientation) << k;
            k.photometric = PHOTOMETRIC_YCBCR;
            k.samples = 3;
            k.compression = COMPRESSION_JPEG;
            QTest::addRow("JPEG, YCbCr, in one strip, orientation %d", orientation) << k;
            k = oneStrip;
            k.photometric = PHOTOMETRIC_RGB;
            k.samples = 3;
            k.planar = PLANARCONFIG_SEPARATE;
            k.orientation = orientation;
            // Upright or half turned, these planes go into the bitmap in one piece with no point
            // to cancel at; a quarter turn is read in bands.
            k.cancellable = orientation == 6;
            QTest::addRow("RGB in planes of one strip, orientation %d", orientation) << k;
        }
        // Planes of one strip each, which libtiff holds decoded side by side
        // (75 MB): more than it may take at once while it reads a directory.
        row("RGB in planes of one strip of 5000 rows", [&] {
            TiffKind k{.photometric = PHOTOMETRIC_RGB, .samples = 3, .planar = PLANARCONFIG_SEPARATE,
                       .rowsPerStrip = 5000, .width = 5000, .height = 5000};
            k.cancellable = false;
            return k;
        }());
        // Orientation 1 is covered by the rows above.
        for (int orientation = 2; orientation <= 8; ++orientation) {
            QTest::addRow("grey, orientation %d", orientation) << TiffKind{.orientation = orientation};
            QTest::addRow("RGB with alpha, orientation %d", orientation)
                << TiffKind{.photometric = PHOTOMETRIC_RGB, .samples = 4, .extra = EXTRASAMPLE_UNASSALPHA, .orientation = orientation};
            QTest::addRow("RGB in tiles, orientation %d", orientation)
                << TiffKind{.photometric = PHOTOMETRIC_RGB, .samples = 3, .tile = 16, .orientation = orientation};
        }
    }

    void givesQtsPixels() {
        QFETCH(TiffKind, kind);
        // The row's name becomes the file name, so names must be unique and hold no slash.
        const QString path = dir_.filePath(QStringLiteral("%1.tif").arg(QTest::currentDataTag()));
        writeTiff(path, kind);
        // A failed check inside writeTiff does not end this function, and comparing a half-written
        // file would only hide the cause.
        if (QTest::currentTestFailed()) return;
        const QImage qt = asShownByQt(path);
        QVERIFY2(!qt.isNull(), "Qt reads the fixture");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            TiffReader reader(file);
            QCOMPARE(reader.readsItself(), kind.ours);
            // size() has to be that of the turned picture, as Qt's has been turned already.
            if (kind.ours) QCOMPARE(reader.size(), qt.size());
        }
        const QImage ours = PictureReader(path).read();
        QCOMPARE(ours.format(), QImage::Format_RGB32);
        // Qt 6.8 turns CMYK into colour itself, rounding where libtiff, as
        // Qt 6.4 and our reader use it, truncates: a level apart at most.
        const int tolerance = kind.photometric == PHOTOMETRIC_SEPARATED && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? 1 : 0;
        const QString difference = firstDifference(ours, qt, tolerance);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // A read cancelled between its rows, strips or tiles stops there.
        if (kind.ours && kind.cancellable) {
            CancelledOnTheWay progress;
            QVERIFY_THROWS_EXCEPTION(LoadCancelled, PictureReader(path).read(&progress));
            // Below 1000 shows that the read stopped before its end.
            QVERIFY(progress.permille() < 1000);
        }
    }

    // A strip that lies past the end of the file: the file is cut short.
    void refusesAStripPastTheEnd() {
        const QString path = dir_.filePath(QStringLiteral("cut.tif"));
        // Uncompressed, so a strip is 37 * 5 = 185 bytes of plain samples, and little-endian by
        // default, as the parsing below expects.
        writeTiff(path, {.compression = COMPRESSION_NONE});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray past = file.readAll();
        // Bytes 4 to 7 of a TIFF header hold the position of the first directory, which begins
        // with a two-byte count of entries.
        const quint32 directory = qFromLittleEndian<quint32>(past.constData() + 4);
        const quint16 entries = qFromLittleEndian<quint16>(past.constData() + directory);
        bool moved = false;
        for (quint16 i = 0; i < entries; ++i) {
            // An entry has 12 bytes: tag (2), type (2), count (4) and value (4), hence the + 8
            // below.
            const qsizetype entry = directory + 2 + 12 * i;
            if (qFromLittleEndian<quint16>(past.constData() + entry) != TIFFTAG_STRIPOFFSETS) continue;
            // Seven offsets do not fit in the four value bytes, so these hold the position of the
            // list instead.
            const quint32 offsets = qFromLittleEndian<quint32>(past.constData() + entry + 8);
            // The seventh strip now starts 10 bytes before the end of the file, and 175 of its 185
            // bytes lie beyond it.
            qToLittleEndian<quint32>(quint32(past.size() - 10), past.data() + offsets + 4 * 6);
            moved = true;
        }
        // Without the tag the file would be unchanged, and the test would say nothing about strips
        // past the end.
        QVERIFY(moved);
        file.seek(0);
        file.write(past);
        // Writes out what is buffered before PictureReader opens the path.
        file.close();
        // Caught by hand because the message counts as well as the type.
        try {
            (void)PictureReader(path).read();
            QFAIL("a strip past the end is read");
        } catch (const netcost::HandlerError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QString::fromLatin1(netcost::picture::kCutShort));
        }
    }
};

// QTEST_MAIN picks the application class by the Qt modules in the build; here it is a
// QGuiApplication in any case.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TiffReaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tiff_reader_test.moc"
