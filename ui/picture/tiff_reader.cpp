// SPDX-FileCopyrightText: 2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/tiff_reader.h"

#include <tiffio.h>

#include <QIODevice>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "picture/bitmap_memory.h"
#include "picture/load_progress.h"
#include "picture/picture_messages.h"

namespace netcost::picture {

namespace {

// How the samples become the bitmap's pixels: as Qt's reader takes them,
// its formats named beside each.
enum class Kind {
    kTable8,   // one 8-bit sample, through a table: grey (Grayscale8), grey inverted or a palette (Indexed8)
    kBilevel,  // one bit (Mono)
    kGrey16,   // one 16-bit grey sample (Grayscale16)
    kRgb8,     // three 8-bit samples of red, green and blue, interleaved (RGB32)
    kRgba8,    // and an alpha, or a fourth sample (ARGB32, premultiplied or not)
    kRgba,     // anything else libtiff's RGBA interface reads (RGB32, or ARGB32 with alpha)
    kLeftToQt  // 16-bit colour, floating point (Qt's 64- and 128-bit formats)
};

// The rows decoded at once, held besides the bitmap: a strip's or a row of
// tiles' worth, up to this many bytes as bitmap rows.
constexpr qsizetype kMostBandBytes = qsizetype{32} << 20;
// The rows a picture turned a quarter is read in before they are laid
// into the bitmap as its columns, where the rows are read one by one.
constexpr quint32 kScanlineBandRows = 16;
// The most libtiff may take in one allocation while it reads a file's
// directory: twice the largest strip read whole, for a strip stored larger
// than its rows. Its arrays of strip offsets hold 8 bytes a strip, and a
// crafted directory can ask for gigabytes (the count of a tag in a file of
// holes).
constexpr tmsize_t kMostLibtiffAllocates = tmsize_t{2} * kMostBandBytes;

}  // namespace

struct TiffReader::State {
    explicit State(QIODevice& device) : file(device) {}
    ~State() {
        if (tiff) TIFFClose(tiff);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    QIODevice& file;
    TIFF* tiff = nullptr;
    LoadProgress* progress = nullptr;
    bool truncated = false;
    bool cancelled = false;
    bool outOfMemory = false;
    Kind kind = Kind::kRgba;
    quint32 width = 0;   // as stored
    quint32 height = 0;
    int orientation = 1;  // as EXIF numbers it
    bool alpha = false;          // kRgba, kRgba8: whether Qt's format keeps alpha
    bool premultiplied = false;  // and whether libtiff gives it multiplied in
    bool unassociated = false;   // kRgba8: whether libtiff multiplies the alpha in
    std::array<QRgb, 256> table{};
};

namespace {

using State = TiffReader::State;

tmsize_t readProc(thandle_t handle, void* data, tmsize_t size) {
    auto* s = static_cast<State*>(handle);
    if (s->progress && s->progress->cancelled()) {
        s->cancelled = true;
        return -1;
    }
    const qint64 got = s->file.read(static_cast<char*>(data), size);
    if (got < size) s->truncated = true;
    return got < 0 ? -1 : static_cast<tmsize_t>(got);
}
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return -1; }
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* s = static_cast<State*>(handle);
    qint64 to = static_cast<qint64>(offset);
    if (whence == SEEK_CUR) to += s->file.pos();
    else if (whence == SEEK_END) to += s->file.size();
    if (offset > toff_t(std::numeric_limits<qint64>::max()) || to < 0 || !s->file.seek(to)) return toff_t(-1);
    return static_cast<toff_t>(to);
}
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return static_cast<toff_t>(static_cast<State*>(handle)->file.size()); }
int mapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmapProc(thandle_t, tdata_t, toff_t) {}

int onError(TIFF*, void* user, const char*, const char* format, va_list) {
    // libtiff says so in these words when an allocation fails (in the
    // message's format: its values are not needed).
    if (format && (std::strstr(format, "ut of memory") || std::strstr(format, "No space")))
        static_cast<State*>(user)->outOfMemory = true;
    return 1;
}
int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

int orientationOf(TIFF* tiff) {
    uint16_t orientation = 0;
    if (!TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation) || orientation < 1 || orientation > 8) return 1;
    return orientation;
}

// The kind, as Qt's reader decides its format; false when the picture
// cannot be read at all.
bool decideKind(State& s) {
    TIFF* const tiff = s.tiff;
    uint16_t photometric = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &s.width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &s.height) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    s.orientation = orientationOf(tiff);
    uint16_t bits = 1, samples = 1, sampleFormat = SAMPLEFORMAT_VOID, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    TIFFGetField(tiff, TIFFTAG_PLANARCONFIG, &planar);
    uint16_t extraCount = 0;
    uint16_t* extras = nullptr;
    const bool extraSamples = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras) && extraCount > 0;
    const bool floatingPoint = sampleFormat == SAMPLEFORMAT_IEEEFP;
    const bool minIsBlack = photometric == PHOTOMETRIC_MINISBLACK;
    const bool grey = minIsBlack || photometric == PHOTOMETRIC_MINISWHITE;
    const bool rgb = photometric == PHOTOMETRIC_RGB;
    if (grey && bits == 1 && samples == 1) {
        s.kind = Kind::kBilevel;
        s.table[0] = minIsBlack ? 0xFF000000 : 0xFFFFFFFF;
        s.table[1] = minIsBlack ? 0xFFFFFFFF : 0xFF000000;
    } else if ((grey || photometric == PHOTOMETRIC_PALETTE) && bits == 8 && samples == 1) {
        s.kind = Kind::kTable8;
        if (grey) {
            for (int i = 0; i < 256; ++i) s.table[i] = minIsBlack ? qRgb(i, i, i) : qRgb(255 - i, 255 - i, 255 - i);
        } else {
            uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
            if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue) return false;
            // 16-bit entries, of which the high byte is the colour.
            for (int i = 0; i < 256; ++i) s.table[i] = qRgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8);
        }
    } else if (minIsBlack && bits == 16 && samples == 1 && !floatingPoint) {
        s.kind = Kind::kGrey16;
    } else if (rgb && (bits == 16 || (bits == 32 && floatingPoint))) {
        s.kind = Kind::kLeftToQt;
    } else if (samples < 4) {
        const bool plainRgb = rgb && bits == 8 && samples == 3 && planar == PLANARCONFIG_CONTIG && !extraSamples;
        s.kind = plainRgb ? Kind::kRgb8 : Kind::kRgba;
    } else {
        // Where an alpha is named, libtiff gives it multiplied in; where
        // it is not, as it is stored (a fourth sample is taken for one).
        s.alpha = true;
        s.premultiplied = extraSamples && extras[0] != EXTRASAMPLE_UNSPECIFIED;
        const bool plainRgba = rgb && bits == 8 && samples == 4 && planar == PLANARCONFIG_CONTIG;
        s.kind = plainRgba ? Kind::kRgba8 : Kind::kRgba;
        s.unassociated = extraSamples && extras[0] == EXTRASAMPLE_UNASSALPHA;
    }
    return true;
}

bool transposed(int orientation) { return orientation >= 5; }

// Where the stored rows go in the bitmap of the picture as shown:
// mirrored and flipped ones straight into their rows, those of a picture
// turned a quarter into a band of rows first, then laid as its columns (5
// transposed, 6 turned clockwise, 7 transposed across the other diagonal,
// 8 turned counter-clockwise).
class Placement {
public:
    Placement(QImage& bitmap, const State& s, quint32 bandRows)
        : bits_(bitmap.bits()), stride_(bitmap.bytesPerLine()), width_(s.width), height_(s.height),
          orientation_(s.orientation), bandRows_(bandRows) {
        if (transposed(orientation_)) band_.resize(std::size_t{bandRows_} * width_);
    }

    // Where stored row y is written, width pixels. The rows are written in
    // bands of bandRows rows, the first a multiple of bandRows.
    QRgb* row(quint32 y) {
        if (transposed(orientation_)) return band_.data() + std::size_t{y % bandRows_} * width_;
        const quint32 shown = orientation_ == 3 || orientation_ == 4 ? height_ - 1 - y : y;
        return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(shown) * stride_);
    }

    // The rows from first on, count of them, are written.
    void written(quint32 first, quint32 count) {
        if (orientation_ == 2 || orientation_ == 3) {
            for (quint32 y = first; y < first + count; ++y) std::reverse(row(y), row(y) + width_);
        }
        if (!transposed(orientation_)) return;
        const bool topDown = orientation_ == 5 || orientation_ == 6;     // stored column 0 is the top row
        const bool leftToRight = orientation_ == 5 || orientation_ == 8;  // stored row 0 is the left column
        for (quint32 x = 0; x < width_; ++x) {
            auto* shownRow = reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(topDown ? x : width_ - 1 - x) * stride_);
            for (quint32 y = first; y < first + count; ++y)
                shownRow[leftToRight ? y : height_ - 1 - y] = band_[std::size_t{y % bandRows_} * width_ + x];
        }
    }

private:
    uchar* const bits_;
    const qsizetype stride_;
    const quint32 width_;
    const quint32 height_;
    const int orientation_;
    const quint32 bandRows_;
    std::vector<QRgb> band_;
};

// Qt's conversion of 16-bit grey to 8 bits: rounded, not cut.
inline uint sixteenToEight(uint v) { return (v + 128 - (v >> 8)) >> 8; }

// A pixel of libtiff's RGBA raster as the bitmap shows it: with Qt's
// format's alpha multiplied in and laid on white, as on paper.
inline QRgb onWhite(const State& s, QRgb p) {
    if (!s.premultiplied) p = qPremultiply(p);
    const int under = 255 - qAlpha(p);
    return qRgb(qRed(p) + under, qGreen(p) + under, qBlue(p) + under);
}
inline QRgb shownPixel(const State& s, uint32_t abgr) {
    const int r = int(TIFFGetR(abgr)), g = int(TIFFGetG(abgr)), b = int(TIFFGetB(abgr));
    if (!s.alpha) return qRgb(r, g, b);
    return onWhite(s, qRgba(r, g, b, int(TIFFGetA(abgr))));
}

// Red, green, blue and alpha samples as libtiff's RGBA interface gives
// them (an unassociated alpha multiplied in, rounded), then as shown.
inline QRgb shownRgba(const State& s, const uchar* sample) {
    const int a = sample[3];
    if (!s.unassociated) return onWhite(s, qRgba(sample[0], sample[1], sample[2], a));
    const auto times = [a](int v) { return (v * a + 127) / 255; };
    return onWhite(s, qRgba(times(sample[0]), times(sample[1]), times(sample[2]), a));
}

// One stored row's samples, from pixel 0 of the strip or tile, as count
// pixels of the bitmap.
void convertSamples(const State& s, const uchar* samples, quint32 count, QRgb* pixels) {
    switch (s.kind) {
    case Kind::kTable8:
        for (quint32 x = 0; x < count; ++x) pixels[x] = s.table[samples[x]];
        break;
    case Kind::kBilevel:
        for (quint32 x = 0; x < count; ++x) pixels[x] = s.table[(samples[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case Kind::kGrey16:
        for (quint32 x = 0; x < count; ++x) {
            uint16_t v;
            std::memcpy(&v, samples + 2 * std::size_t{x}, 2);
            pixels[x] = 0xFF000000u | sixteenToEight(v) * 0x010101u;
        }
        break;
    case Kind::kRgb8:
        for (quint32 x = 0; x < count; ++x, samples += 3) pixels[x] = qRgb(samples[0], samples[1], samples[2]);
        break;
    case Kind::kRgba8:
        for (quint32 x = 0; x < count; ++x, samples += 4) pixels[x] = shownRgba(s, samples);
        break;
    case Kind::kRgba:
    case Kind::kLeftToQt:
        break;
    }
}

void report(LoadProgress* progress, quint32 done, quint32 total) {
    if (progress) progress->report(done, total);
}
bool stopped(State& s) {
    if (s.progress && s.progress->cancelled()) s.cancelled = true;
    return s.cancelled;
}

// Strips of one sample a pixel or of interleaved ones, a strip at a time
// (twice as fast as row by row); a strip too large to hold besides the
// bitmap a row at a time: libtiff reads no more of a strip than the rows
// asked for need.
bool readStrips(State& s, QImage& bitmap) {
    const tmsize_t lineBytes = TIFFScanlineSize(s.tiff);
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(s.tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, s.height);
    if (lineBytes <= 0) return false;
    if (qsizetype{rowsPerStrip} * std::max<qsizetype>(lineBytes, qsizetype{s.width} * 4) > kMostBandBytes) {
        std::vector<uchar> line(static_cast<std::size_t>(lineBytes));
        Placement placement(bitmap, s, kScanlineBandRows);
        for (quint32 y = 0; y < s.height; ++y) {
            if (stopped(s) || TIFFReadScanline(s.tiff, line.data(), y, 0) < 0) return false;
            convertSamples(s, line.data(), s.width, placement.row(y));
            if ((y + 1) % kScanlineBandRows == 0 || y + 1 == s.height) {
                const quint32 first = y - y % kScanlineBandRows;
                placement.written(first, y + 1 - first);
                report(s.progress, y + 1, s.height);
            }
        }
        return true;
    }
    std::vector<uchar> strip(std::size_t{rowsPerStrip} * std::size_t(lineBytes));
    Placement placement(bitmap, s, rowsPerStrip);
    for (quint32 y = 0; y < s.height; y += rowsPerStrip) {
        const quint32 rows = std::min(rowsPerStrip, s.height - y);
        if (stopped(s) || TIFFReadEncodedStrip(s.tiff, TIFFComputeStrip(s.tiff, y, 0), strip.data(),
                                               tmsize_t{rows} * lineBytes) < 0)
            return false;
        for (quint32 i = 0; i < rows; ++i)
            convertSamples(s, strip.data() + std::size_t{i} * std::size_t(lineBytes), s.width, placement.row(y + i));
        placement.written(y, rows);
        report(s.progress, y + rows, s.height);
    }
    return true;
}

// Tiles, a row of them at a time, through one tile's buffer.
bool readTiles(State& s, QImage& bitmap) {
    uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(s.tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(s.tiff, TIFFTAG_TILELENGTH, &tileLength);
    const tmsize_t tileBytes = TIFFTileSize(s.tiff);
    const tmsize_t tileRowBytes = TIFFTileRowSize(s.tiff);
    if (tileWidth == 0 || tileLength == 0 || tileBytes <= 0 || tileRowBytes <= 0 ||
        tileBytes / tileLength < tileRowBytes || tileBytes > bitmap.sizeInBytes())
        return false;
    std::vector<uchar> tile(static_cast<std::size_t>(tileBytes));
    Placement placement(bitmap, s, std::min(tileLength, s.height));
    for (quint32 y = 0; y < s.height; y += tileLength) {
        const quint32 lines = std::min(tileLength, s.height - y);
        for (quint32 x = 0; x < s.width; x += tileWidth) {
            if (stopped(s) || TIFFReadTile(s.tiff, tile.data(), x, y, 0, 0) < 0) return false;
            const quint32 count = std::min(tileWidth, s.width - x);
            for (quint32 i = 0; i < lines; ++i)
                convertSamples(s, tile.data() + std::size_t{i} * std::size_t(tileRowBytes), count, placement.row(y + i) + x);
        }
        placement.written(y, lines);
        report(s.progress, y + lines, s.height);
    }
    return true;
}

// Whether a strip of this picture can be decoded a row at a time and
// each row turned into pixels by the RGBA interface's own conversion: its
// samples interleaved, and not YCbCr that libtiff leaves subsampled (JPEG's
// is converted to RGB by libjpeg, row by row) nor old-style JPEG, whose
// codec gives its colours only to the RGBA interface's strip reads.
bool convertsRowByRow(const State& s, const TIFFRGBAImage& image) {
    if (TIFFIsTiled(s.tiff) || !image.isContig || !image.put.contig) return false;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(s.tiff, TIFFTAG_COMPRESSION, &compression);
    if (compression == COMPRESSION_OJPEG) return false;
    if (image.photometric != PHOTOMETRIC_YCBCR) return true;
    uint16_t across = 0, down = 0;
    TIFFGetFieldDefaulted(s.tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
    return across == 1 && down == 1;
}

// A strip too large to hold besides the bitmap, a row at a time: each row
// decoded by TIFFReadScanline, then converted by the routine the RGBA
// interface chose for the picture, so the pixels are those it gives.
bool readRgbaRows(State& s, TIFFRGBAImage& image, QImage& bitmap) {
    const tmsize_t lineBytes = TIFFScanlineSize(s.tiff);
    if (lineBytes <= 0) return false;
    std::vector<uchar> line(static_cast<std::size_t>(lineBytes));
    Placement placement(bitmap, s, kScanlineBandRows);
    for (quint32 y = 0; y < s.height; ++y) {
        if (stopped(s) || TIFFReadScanline(s.tiff, line.data(), y, 0) < 0) return false;
        QRgb* pixels = placement.row(y);
        image.put.contig(&image, reinterpret_cast<uint32_t*>(pixels), 0, y, s.width, 1, 0, 0, line.data());
        const quint32 width = s.width;
        if (s.alpha && image.alpha) {
            for (quint32 x = 0; x < width; ++x) pixels[x] = shownPixel(s, pixels[x]);
        } else {
            // Opaque (CMYK's fourth sample is no alpha to libtiff): red
            // and blue change places, in a loop the compiler makes wide.
            for (quint32 x = 0; x < width; ++x) {
                const uint32_t p = pixels[x];
                pixels[x] = 0xFF000000u | (p & 0xFF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        if ((y + 1) % kScanlineBandRows == 0 || y + 1 == s.height) {
            const quint32 first = y - y % kScanlineBandRows;
            placement.written(first, y + 1 - first);
            report(s.progress, y + 1, s.height);
        }
    }
    return true;
}

// Every other kind through libtiff's RGBA interface, in bands of a strip's
// or a row of tiles' rows. A strip larger than a band is read a row at a
// time where it can be (readRgbaRows); where not, in a picture not turned
// a quarter it is decoded whole, straight into the bitmap, and turned
// there, and in one turned a quarter in bands, each decoded from the
// strip's start.
bool readThroughRgba(State& s, QImage& bitmap) {
    char message[1024];
    if (!TIFFRGBAImageOK(s.tiff, message)) return false;
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, s.tiff, 1, message)) return false;
    struct End {
        TIFFRGBAImage* image;
        ~End() { TIFFRGBAImageEnd(image); }
    } end{&image};
    image.req_orientation = image.orientation;  // the rows as stored: they are laid as shown here
    uint32_t bandRows = 0;
    if (TIFFIsTiled(s.tiff)) TIFFGetField(s.tiff, TIFFTAG_TILELENGTH, &bandRows);
    else TIFFGetFieldDefaulted(s.tiff, TIFFTAG_ROWSPERSTRIP, &bandRows);
    bandRows = std::clamp<uint32_t>(bandRows, 1, s.height);
    const qsizetype rowBytes = qsizetype{s.width} * 4;
    if (bandRows * rowBytes > kMostBandBytes) {
        if (convertsRowByRow(s, image)) return readRgbaRows(s, image, bitmap);
        if (!transposed(s.orientation)) {
            if (!TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(bitmap.bits()), s.width, s.height)) return false;
            for (quint32 y = 0; y < s.height; ++y) {
                QRgb* pixels = reinterpret_cast<QRgb*>(bitmap.scanLine(static_cast<int>(y)));
                for (quint32 x = 0; x < s.width; ++x) pixels[x] = shownPixel(s, pixels[x]);
            }
            if (s.orientation == 3 || s.orientation == 4) {
                for (quint32 y = 0; y < s.height / 2; ++y)
                    std::swap_ranges(bitmap.scanLine(int(y)), bitmap.scanLine(int(y)) + rowBytes,
                                     bitmap.scanLine(int(s.height - 1 - y)));
            }
            if (s.orientation == 2 || s.orientation == 3) {
                for (quint32 y = 0; y < s.height; ++y) {
                    auto* pixels = reinterpret_cast<QRgb*>(bitmap.scanLine(int(y)));
                    std::reverse(pixels, pixels + s.width);
                }
            }
            return true;
        }
        bandRows = static_cast<uint32_t>(std::max<qsizetype>(1, kMostBandBytes / rowBytes));
    }
    std::vector<uint32_t> band(std::size_t{bandRows} * s.width);
    Placement placement(bitmap, s, bandRows);
    for (quint32 y = 0; y < s.height; y += bandRows) {
        if (stopped(s)) return false;
        const quint32 rows = std::min(bandRows, s.height - y);
        image.row_offset = static_cast<int>(y);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, band.data(), s.width, rows)) return false;
        for (quint32 i = 0; i < rows; ++i) {
            const uint32_t* raster = band.data() + std::size_t{i} * s.width;
            QRgb* pixels = placement.row(y + i);
            for (quint32 x = 0; x < s.width; ++x) pixels[x] = shownPixel(s, raster[x]);
        }
        placement.written(y, rows);
        report(s.progress, y + rows, s.height);
    }
    return true;
}

// Opens the file with libtiff, which takes at most mostAllocated bytes in
// any one allocation.
bool openWithLibtiff(State& s, tmsize_t mostAllocated) {
    if (!s.file.seek(0)) return false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) throw HandlerError(kOutOfMemory);
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &s);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, &s);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, mostAllocated);
    // "m": the file is read, never mapped.
    s.tiff = TIFFClientOpenExt("picture", "rm", &s, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                               unmapProc, options);
    TIFFOpenOptionsFree(options);
    return s.tiff != nullptr;
}

// What libtiff honestly takes in one allocation to read this picture: a
// strip or tile decoded for each of up to four planes (its interface that
// turns any kind into colour holds them so), or one stored in up to four
// times its decoded size, and a little.
tmsize_t mostReadingTakes(TIFF* tiff) {
    const uint64_t decoded = TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
    return static_cast<tmsize_t>(std::min<uint64_t>(decoded, uint64_t{1} << 40) * 4 + (uint64_t{1} << 20));
}

}  // namespace

TiffReader::TiffReader(QIODevice& file) : state_(std::make_unique<State>(file)) {
    State& s = *state_;
    if (!openWithLibtiff(s, kMostLibtiffAllocates) || !decideKind(s)) throwFailure();
    // A picture of large strips (one strip for the whole picture) is read
    // with room for what they take, its directory having been read within
    // the bound.
    const tmsize_t reading = mostReadingTakes(s.tiff);
    if (reading > kMostLibtiffAllocates && s.kind != Kind::kLeftToQt) {
        TIFFClose(s.tiff);
        s.tiff = nullptr;
        if (!openWithLibtiff(s, reading) || !decideKind(s)) throwFailure();
    }
}

TiffReader::~TiffReader() = default;

bool TiffReader::readsItself() const { return state_->kind != Kind::kLeftToQt; }

QSize TiffReader::size() const {
    if (state_->width > 0x7FFFFFFF || state_->height > 0x7FFFFFFF) return {};
    const QSize stored(static_cast<int>(state_->width), static_cast<int>(state_->height));
    return transposed(state_->orientation) ? stored.transposed() : stored;
}

QImage TiffReader::read(LoadProgress* progress) {
    const QSize shown = size();
    if (shown.isEmpty() || !readsItself()) throw HandlerError(kUndecodable);
    QImage bitmap = newBitmap(shown);
    if (bitmap.isNull()) throw HandlerError(kOutOfMemory);
    State& s = *state_;
    s.progress = progress;
    bool read = false;
    if (s.kind == Kind::kRgba) read = readThroughRgba(s, bitmap);
    else if (TIFFIsTiled(s.tiff)) read = readTiles(s, bitmap);
    else read = readStrips(s, bitmap);
    s.progress = nullptr;
    if (!read) throwFailure();
    return bitmap;
}

void TiffReader::throwFailure() const {
    if (state_->cancelled) throw LoadCancelled();
    if (state_->outOfMemory) throw HandlerError(kOutOfMemory);
    throw HandlerError(state_->truncated ? kCutShort : kUndecodable);
}

}  // namespace netcost::picture
