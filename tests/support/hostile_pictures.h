// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Files built to run a reader past its picture, each with what Open must
// answer and the memory its picture needs: the crafted-files test reads
// each of them, the hostile pictures bench times them. The long ones are
// sparse: gigabytes of holes cost next to nothing on disk.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include "picture/picture_messages.h"
#include "support/jpeg_scans.h"
#include "support/picture_bytes.h"

namespace netcost::test {

// Builds a table of picture files as functions: hostilePictures() itself writes nothing, and a
// file appears only when its entry's make is called with a path. The helpers either encode a real
// QImage or put a header together byte by byte. The entries cut, repeat or splice these bytes, and
// SparseFile lays them on disk, with a seek or a resize where zeros would stand. Holes read back
// as zero bytes, so to a reader they are data that it has to skip, decode or refuse. The sizes are
// 64-bit because 10 * kGiB exceeds 32 bits.
inline constexpr qint64 kGiB = qint64{1} << 30;

inline QByteArray encoded(const QImage& picture, const char* format, bool progressive = false, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    // Ends the program, since an entry built on an empty encoding would test something other than
    // it says.
    if (!writer.write(picture)) qFatal("Qt cannot write %s", format);
    return bytes;
}

// Not one colour: a picture whose scans all carry data.
inline QImage textured(int width, int height) {
    // RGB32 stores a pixel as one 32-bit value, which is what lets a scan line be written as an
    // array of QRgb below.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The shift binds tighter than the mask, so blue is ((x * y) >> 4) & 255. The pixel at x =
        // 20, y = 10 gets red 150, green 30 and blue 12.
        for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (x * y) >> 4 & 255);
    }
    return picture;
}

// The scans of a JPEG file, each from its SOS marker to the next marker
// that is not a restart or a stuffed byte.
inline QList<QByteArray> scansOf(const QByteArray& jpeg) {
    QList<QByteArray> scans;
    qsizetype at = jpeg.indexOf("\xFF\xDA");
    while (at >= 0) {
        // Starts behind the scan's own marker, or the loop would stop on it at once and yield an
        // empty scan.
        qsizetype end = at + 2;
        while (end + 1 < jpeg.size()) {
            // Unsigned, because a plain char may be signed, and 0xD0 would then be negative and
            // fail the range check.
            const auto next = static_cast<unsigned char>(jpeg[end + 1]);
            // FF 00 is a data byte FF, and FF D0 to FF D7 are restart markers inside the scan.
            // Another marker ends it, so tables that stand between two scans belong to neither.
            if (jpeg[end] == '\xFF' && next != 0 && (next < 0xD0 || next > 0xD7)) break;
            ++end;
        }
        scans << jpeg.mid(at, end - at);
        // Goes on from the end of this scan, so scans never overlap. indexOf gives -1 when no
        // further marker is found, which ends the loop.
        at = jpeg.indexOf("\xFF\xDA", end);
    }
    return scans;
}

// Writes a file front to back, with gaps that are skipped and not written. put and hole return the
// object so that calls can be chained. endAt returns nothing and so comes last in a chain. The
// file is closed when the object goes, which for the unnamed ones is the end of the statement.
class SparseFile {
public:
    explicit SparseFile(const QString& path) : file_(path) {
        // Truncate drops whatever an earlier run left at this path, so that no old bytes remain in
        // the holes or behind the end.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    }
    SparseFile& put(const QByteArray& bytes) {
        file_.write(bytes);
        return *this;
    }
    SparseFile& hole(qint64 length) {
        // Moves the position only. The file does not grow until something is written behind the
        // gap, or until the destructor sets the length.
        file_.seek(file_.pos() + length);
        return *this;
    }
    // The file's length, as holes after what was written.
    void endAt(qint64 length) { file_.resize(length); }
    // A hole at the very end would otherwise be lost, as seeking past the end does not lengthen a
    // file. After endAt has made the file longer than the position, this does nothing.
    ~SparseFile() {
        if (file_.size() < file_.pos()) file_.resize(file_.pos());
    }

private:
    QFile file_;
};

// Signature and header chunk only, for 8-bit RGB. The caller adds the pixel data, or leaves it out
// on purpose.
inline QByteArray pngOf(quint32 width, quint32 height) {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0802000000"));
}

// The same with one grey sample a pixel, so a row of a 1 x 1 picture is just two bytes once
// inflated: the filter byte and the sample.
inline QByteArray greyPngOf(quint32 width, quint32 height) {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0800000000"));
}

// The headers and a palette of two colours, up to where the pixels start. The caller appends the
// RLE8 codes, in which a pair of zero bytes ends a line, so a hole behind this header is one long
// run of line ends.
inline QByteArray rle8Bmp(qint32 width, qint32 height) {
    // File header, info header and two palette entries of four bytes: the pixel data starts at
    // byte 62.
    const quint32 offset = 14 + 40 + 8;
    QByteArray file = "BM" + littleEndian(0) + littleEndian(0) + littleEndian(offset);
    file += littleEndian(40) + littleEndian(quint32(width)) + littleEndian(quint32(height)) + littleEndian(1, 2) +
            littleEndian(8, 2);
    file += littleEndian(1) + littleEndian(0) + littleEndian(2835) + littleEndian(2835) + littleEndian(2) +
            littleEndian(0);
    return file + QByteArray::fromHex("00000000ffffff00");
}

// Stops after the code size of the image data. The caller's imageData must bring the data blocks,
// the empty block that ends them and the trailer.
inline QByteArray gifOf1x1(const QByteArray& beforeTheImage, const QByteArray& imageData) {
    return QByteArray::fromHex("474946383961010001008000000000ffffff") + beforeTheImage +
           QByteArray::fromHex("2c00000000010001000002") + imageData;
}

// An icon file of one PNG icon whose directory entry claims `claimed`
// bytes (the PNG's own length when 0).
inline QByteArray icoOf(const QByteArray& png, quint32 claimed = 0) {
    // The directory takes 6 bytes and its one entry 16, so the PNG starts at byte 22, the offset
    // written here. The entry says 16 x 16 whatever the PNG holds.
    return QByteArray::fromHex("000001000100") + QByteArray::fromHex("10100000 0100 2000") +
           littleEndian(claimed ? claimed : quint32(png.size())) + littleEndian(22) + png;
}

// A grey TIFF of 1 x 1 pixel, little-endian, and besides its own tags
// `extra` ones (tag, type, count, offset), each sorted into place.
struct TiffTag {
    quint16 tag, type;
    // count is a number of values, not of bytes. value holds the data itself if it fits in four
    // bytes, or else its offset in the file.
    quint32 count, value;
};
inline QByteArray tiff1x1(QList<TiffTag> extra) {
    QList<TiffTag> tags{{256, 3, 1, 1}, {257, 3, 1, 1}, {258, 3, 1, 8},   {259, 3, 1, 1},
                        {262, 3, 1, 1}, {273, 4, 1, 8}, {277, 3, 1, 1},   {278, 3, 1, 1}, {279, 4, 1, 1}};
    tags += extra;
    // TIFF wants the entries of a directory in ascending order of tag, and the extra tags were
    // appended behind the built-in ones.
    std::sort(tags.begin(), tags.end(), [](const TiffTag& a, const TiffTag& b) { return a.tag < b.tag; });
    // The single pixel and its padding take bytes 8 to 11, where tag 273 points, and the directory
    // starts at 12. The NUL is appended on its own because a literal would end at it.
    QByteArray file = "II*" + QByteArray(1, '\0') + littleEndian(12) + QByteArray::fromHex("80000000");
    file += littleEndian(tags.size(), 2);
    for (const TiffTag& t : tags) file += littleEndian(t.tag, 2) + littleEndian(t.type, 2) + littleEndian(t.count) + littleEndian(t.value);
    return file + littleEndian(0);
}

// A TIFF of width x height pixels, grey (one sample) or RGB (three), in
// deflate strips of 64 rows that all are the same compressed texture: a
// real picture of hundreds of megapixels in a file of a few megabytes.
inline QByteArray deflateTiff(quint32 width, quint32 height, quint16 samples) {
    constexpr quint32 kRows = 64;
    const qsizetype rowBytes = qsizetype{width} * samples;
    QByteArray rows(rowBytes * kRows, Qt::Uninitialized);
    // Grey at column 10 of row 2 is 10 * 7 + 2 * 3 = 76. Dividing by samples keeps the slope
    // across a row the same for RGB, where three bytes make a pixel.
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = char((i % rowBytes * 7 / samples + i / rowBytes * 3) & 0xFF);
    const QByteArray strip = qCompress(rows).mid(4);  // the zlib stream, without Qt's length before it
    // Rounds up, so that a last strip of fewer than 64 rows is counted: 16384 rows make 256
    // strips, 100 rows make 2.
    const quint32 strips = (height + kRows - 1) / kRows;
    // The file's layout, each part placed behind the one before it: header, directory, bits per
    // sample, strip offsets, strip byte counts, data. With 256 strips these start at 0, 8, 134,
    // 142, 1166 and 2190. A change to the entries below must change the count of 10 too, or every
    // offset is wrong.
    const quint32 entries = 10, bitsAt = 8 + 2 + entries * 12 + 4, offsetsAt = bitsAt + 8, countsAt = offsetsAt + 4 * strips,
                  dataAt = countsAt + 4 * strips;
    const auto entry = [](quint32 tag, quint32 type, quint32 count, quint32 value) {
        return littleEndian(tag, 2) + littleEndian(type, 2) + littleEndian(count) + littleEndian(value);
    };
    QByteArray file = "II*" + QByteArray(1, '\0') + littleEndian(8) + littleEndian(entries, 2);
    // Three 16-bit depths do not fit in the four bytes of an entry, so RGB points to bitsAt, while
    // grey holds its 8 in place. The entries are listed in ascending order of tag, as no sort
    // follows.
    file += entry(256, 4, 1, width) + entry(257, 4, 1, height) + entry(258, 3, samples, samples == 1 ? 8 : bitsAt) +
            entry(259, 3, 1, 8) + entry(262, 3, 1, samples == 1 ? 1 : 2) + entry(273, 4, strips, offsetsAt) +
            entry(277, 3, 1, samples) + entry(278, 4, 1, kRows) + entry(279, 4, strips, countsAt) + entry(284, 3, 1, 1);
    // The end of the directory, then the eight bytes at bitsAt. They are written for grey as well,
    // which does not use them, so that offsetsAt is the same for both kinds.
    file += littleEndian(0) + littleEndian(8, 2) + littleEndian(8, 2) + littleEndian(8, 2) + littleEndian(0, 2);
    // All offsets name the same place, so the one strip stored at the end serves for the whole
    // height.
    for (quint32 i = 0; i < strips; ++i) file += littleEndian(dataAt);
    for (quint32 i = 0; i < strips; ++i) file += littleEndian(quint32(strip.size()));
    return file + strip;
}

struct HostilePicture {
    const char* what;
    const char* name;  // of the file, within a folder of its own
    // Writes the file to the path it is given. The functions capture nothing, so an entry can be
    // kept and called after hostilePictures() has returned.
    std::function<void(const QString&)> make;
    QString answer;       // "picture WxH", or the error box's message
    // A bitmap of four bytes a pixel, in units of 1024 * 1024 bytes: 4096 x 4096 makes 64 and
    // 16384 x 16384 makes 1024. It is 0 where the file is refused before a picture of any size is
    // needed.
    long needMegabytes;   // what the picture itself needs: bitmap, and coefficients of a progressive JPEG
    // Stays -1 where an entry sets no bound. The last three entries set one, well below the length
    // of their files.
    long mostReadMegabytes = -1;  // of the file, where that is what bounds it
};

inline std::vector<HostilePicture> hostilePictures() {
    const QString kUndecodable = QString::fromLatin1(picture::kUndecodable);
    const QString kCutShort = QString::fromLatin1(picture::kCutShort);
    return {
        {"XPM: an unterminated string, then 1 GiB of holes",
         "string.xpm",
         [](const QString& p) {
             // The quote is opened and never closed, so looking for the end of the string leads
             // through all the zeros.
             SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"").endAt(kGiB);
         },
         kUndecodable, 0L},
        {"XPM: 1 GiB of holes before any string",
         "declaration.xpm",
         [](const QString& p) { SparseFile(p).put("/* XPM */\nstatic c").endAt(kGiB); },
         kUndecodable, 0L},
        {"XPM: a row that runs on through 1 GiB of holes",
         "row.xpm",
         [](const QString& p) {
             // The header promises four columns, and the row has them, but then no closing quote.
             // A reader that checks the width only at the end of the string first collects the
             // whole gigabyte.
             SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"4 4 1 1\",\n\"a c #000000\",\n\"aaaa").endAt(kGiB);
         },
         kUndecodable, 0L},
        {"XPM: more colours than pixels",
         "colours.xpm",
         [](const QString& p) {
             // A picture of 2 x 2 can use four colours at most, so the claim of a million can be
             // refused from the header alone.
             SparseFile(p).put("/* XPM */\nstatic char *x[] = {\n\"2 2 1000000 1\",\n").endAt(kGiB);
         },
         kUndecodable, 0L},
        {"JPEG: 16383 empty APP1 markers of 64 KB (1 GiB), then a 64 x 64 picture",
         "app1.jpg",
         [](const QString& p) {
             const QByteArray picture = encoded(textured(64, 64), "jpeg");
             SparseFile file(p);
             file.put(picture.left(2));
             // A segment's length counts its own two bytes, so FFFF leaves 0xFFFF - 2 = 65533
             // bytes of hole. With its marker each segment takes 65537 bytes.
             for (int i = 0; i < 16383; ++i) file.put(QByteArray::fromHex("ffe1ffff")).hole(0xFFFF - 2);
             file.put(picture.mid(2));
         },
         QStringLiteral("picture 64x64"), 1L},
        {"JPEG: the first EXIF orientation among many APP1 markers",
         "exif.jpg",
         [](const QString& p) {
             // Wider than high, so that the answer tells which orientation was used: 6 turns the
             // picture to 32 x 64, and the later 1 would leave it at 64 x 32. The first APP1
             // segment is not EXIF and must not end the search.
             const QByteArray picture = encoded(textured(64, 32), "jpeg");
             SparseFile(p)
                 .put(picture.left(2))
                 .put(jpegApp1("http://ns.adobe.com/xap/1.0/" + QByteArray(1000, ' ')))
                 .put(exifOrientation(6))
                 .put(exifOrientation(1))
                 .put(picture.mid(2));
         },
         QStringLiteral("picture 32x64"), 1L},
        // 8000 x 6000: a bitmap of 183 MiB, turned as it is decoded, not
        // turned into a second one.
        {"JPEG of 8000 x 6000 with EXIF orientation 6: one bitmap",
         "turned.jpg",
         [](const QString& p) {
             SparseFile(p).put(withExifOrientation(encoded(textured(8000, 6000), "jpeg"), 6));
         },
         QStringLiteral("picture 6000x8000"), 183L},
        {"JPEG: SOI, then 10 GiB of holes",
         "soi.jpg",
         [](const QString& p) { SparseFile(p).put("\xFF\xD8").endAt(10 * kGiB); },
         kUndecodable, 0L},
        {"progressive JPEG: the picture, then 10 GiB of holes and no end marker",
         "no-end.jpg",
         [](const QString& p) {
             const QByteArray picture = encoded(textured(64, 64), "jpeg", true);
             // chopped(2) takes off the end marker. All the scans are there, yet the file must be
             // refused and not read to its far end.
             SparseFile(p).put(picture.chopped(2)).endAt(10 * kGiB);
         },
         kUndecodable, 1L},
        // 1000 x 1000: bitmap 4 MB, coefficients 3 MB.
        {"progressive JPEG: its smallest scan repeated 10000 times",
         "scans.jpg",
         [](const QString& p) {
             const QByteArray picture = encoded(textured(1000, 1000), "jpeg", true);
             const QList<QByteArray> scans = scansOf(picture);
             // value(0) gives an empty array if no scan was found, where indexing would be out of
             // range.
             QByteArray smallest = scans.value(0);
             for (const QByteArray& scan : scans)
                 if (scan.size() < smallest.size()) smallest = scan;
             SparseFile file(p);
             // The end marker is taken off and written again after the repeats, so the file ends
             // properly and the number of scans is all that is wrong with it.
             file.put(picture.chopped(2));
             for (int i = 0; i < 10000; ++i) file.put(smallest);
             file.put("\xFF\xD9");
         },
         kUndecodable, 8L},
        // 256 x 256: a few hundred kilobytes, each scan a few hundred bytes.
        {"progressive JPEG: 2112 scans, each adding a bit",
         "every-bit.jpg",
         [](const QString& p) { SparseFile(p).put(jpegWithEveryBitInAScan(textured(256, 256))); },
         kUndecodable, 1L},
        {"progressive JPEG as written: every scan kept",
         "progressive.jpg",
         [](const QString& p) {
             // The counterpart to the refused files with too many scans: the same 1000 x 1000
             // picture as an encoder writes it must still open, so a limit on scans may not be set
             // too low.
             SparseFile(p).put(encoded(textured(1000, 1000), "jpeg", true));
         },
         QStringLiteral("picture 1000x1000"), 8L},
        {"PNG: a valid header, then 10 GiB of holes",
         "zeros.png",
         [](const QString& p) { SparseFile(p).put(pngOf(64, 64)).endAt(10 * kGiB); },
         kUndecodable, 1L},
        {"PNG: a 2 GiB chunk of its own before the pixels",
         "chunk.png",
         [](const QString& p) {
             const QByteArray picture = encoded(textured(64, 64), "png");
             SparseFile(p)
                 .put(picture.left(33))
                 .put(bigEndian(0x7FFFFFF0) + "ruSt")
                 .hole(0x7FFFFFF0)
                 .put(bigEndian(0) + picture.mid(33));
         },
         kUndecodable, 1L},
        {"BMP: RLE8 of 1 x (2^31 - 1), 10 GiB",
         "tall.bmp",
         [](const QString& p) { SparseFile(p).put(rle8Bmp(1, 0x7FFFFFFF)).endAt(10 * kGiB); },
         kUndecodable, 0L},
        {"BMP: RLE8 of 4096 x 4096, then 10 GiB of line ends",
         "lines.bmp",
         [](const QString& p) { SparseFile(p).put(rle8Bmp(4096, 4096)).endAt(10 * kGiB); },
         QStringLiteral("picture 4096x4096"), 64L},
        {"BMP: RLE8 moves that go nowhere",
         "moves.bmp",
         [](const QString& p) {
             QByteArray moves;
             // The code 00 02 moves the position by the two bytes after it, here by nothing, so
             // 400000 bytes of codes never set a pixel or reach an end.
             for (int i = 0; i < 100000; ++i) moves += QByteArray::fromHex("00020000");
             SparseFile(p).put(rle8Bmp(64, 64)).put(moves);
         },
         kUndecodable, 0L},
        {"BMP: RLE8 runs past the row",
         "runs.bmp",
         [](const QString& p) {
             QByteArray runs;
             // Each pair asks for 255 pixels in a row that has 64. Together they ask for 25.5
             // million, in a picture of 4096.
             for (int i = 0; i < 100000; ++i) runs += QByteArray::fromHex("ff01");
             SparseFile(p).put(rle8Bmp(64, 64)).put(runs);
         },
         kUndecodable, 0L},
        {"PBM: P1 with a # comment of 10 GiB",
         "comment.pbm",
         [](const QString& p) { SparseFile(p).put("P1\n#").endAt(10 * kGiB); },
         kUndecodable, 0L},
        {"PGM: a picture, then 10 GiB of holes",
         "tail.pgm",
         [](const QString& p) {
             SparseFile(p).put(encoded(textured(64, 64).convertToFormat(QImage::Format_Grayscale8), "pgm")).endAt(10 * kGiB);
         },
         QStringLiteral("picture 64x64"), 1L},
        {"XPM: a picture, then 1 GiB of holes",
         "tail.xpm",
         [](const QString& p) {
             // Indexed8 limits the picture to 256 colours, which keeps the colour table at the
             // head of the XPM short.
             SparseFile(p).put(encoded(textured(64, 64).convertToFormat(QImage::Format_Indexed8), "xpm")).endAt(kGiB);
         },
         QStringLiteral("picture 64x64"), 1L},
        {"PNG: a picture, then 10 GiB of holes",
         "tail.png",
         [](const QString& p) { SparseFile(p).put(encoded(textured(64, 64), "png")).endAt(10 * kGiB); },
         QStringLiteral("picture 64x64"), 1L},
        {"ICO: a 16 x 16 icon whose entry claims 4 GiB",
         "claim.ico",
         [](const QString& p) { SparseFile(p).put(icoOf(encoded(textured(16, 16), "png"), 0xFFFFFFFF)); },
         kCutShort, 0L},
        {"CUR: a 16 x 16 cursor whose entry is 2 GiB long",
         "long.cur",
         [](const QString& p) {
             QByteArray cursor = icoOf(encoded(textured(16, 16), "png"), 0x80000000);
             // Byte 2 of the directory holds the kind, 1 for icons and 2 for cursors. The file is
             // then made as long as the entry claims, so unlike the icon that claims 4 GiB it is
             // not cut short.
             cursor[2] = 2;
             SparseFile(p).put(cursor).endAt(22 + 0x80000000LL);
         },
         kUndecodable, 0L},
        {"ICO: a 32 x 32 icon, then 1 GiB of holes",
         "tail.ico",
         [](const QString& p) { SparseFile(p).put(encoded(textured(32, 32), "ico")).endAt(kGiB); },
         QStringLiteral("picture 32x32"), 1L},
        {"ICNS: one element of 2 GiB, a 16 x 16 PNG at its start",
         "element.icns",
         [](const QString& p) {
             SparseFile(p)
                 .put("icns" + bigEndian(0x7FFFFFF8) + "ic10" + bigEndian(0x7FFFFFF0))
                 .put(encoded(textured(16, 16), "png"))
                 .endAt(0x7FFFFFF8);
         },
         kUndecodable, 0L},
        {"TIFF 1 x 1: a colour profile of 2 GiB",
         "profile.tif",
         [](const QString& p) {
             SparseFile(p).put(tiff1x1({{34675, 7, 0x80000000u, 1024}})).endAt(1024 + 0x80000000LL);
         },
         kUndecodable, 0L},
        {"TIFF 1 x 1: XMP and a private tag of 1 GiB each",
         "tags.tif",
         [](const QString& p) {
             // Both tags point to the same gigabyte at offset 1024, so the file is half as long as
             // the two claims together. The directory ends well before 1024.
             SparseFile(p).put(tiff1x1({{700, 1, 0x40000000u, 1024}, {65000, 7, 0x40000000u, 1024}})).endAt(1024 + kGiB);
         },
         kUndecodable, 0L},
        {"TIFF of 1 x 100663296, a row a strip: 768 MiB of strip offsets for libtiff",
         "strips.tif",
         [](const QString& p) {
             constexpr quint32 kRows = 100663296;
             // Each table holds four bytes a strip, 402653184 in all or 384 MiB, and the counts
             // follow directly on the offsets. The two make the 768 MiB of the title.
             constexpr quint32 kOffsets = 4096, kCounts = kOffsets + kRows * 4;
             QByteArray file = tiff1x1({});
             // The height, the strips' offsets, one row a strip and their byte counts, in place.
             const auto set = [&file](int entry, quint16 type, quint32 count, quint32 value) {
                 // The directory's entries start at byte 14, behind the count at 12, and take 12
                 // bytes each. The tag in the first two stays, and the other ten are replaced:
                 // entry 1, the height, is changed from byte 28 on. The numbers used below hold
                 // only while tiff1x1 keeps its nine tags in this order.
                 file.replace(14 + 12 * entry + 2, 10, littleEndian(type, 2) + littleEndian(count) + littleEndian(value));
             };
             set(1, 4, 1, kRows);
             set(5, 4, kRows, kOffsets);
             set(7, 3, 1, 1);
             set(8, 4, kRows, kCounts);
             // The length is worked out in 64 bits and covers both tables to their last value, so
             // neither of them runs past the end of the file.
             SparseFile(p).put(file).endAt(qint64{kCounts} + qint64{kRows} * 4);
         },
         QString::fromLatin1(picture::kOutOfMemory), 0L},
        {"TIFF 1 x 1: a tag whose values lie past the end",
         "past.tif",
         [](const QString& p) { SparseFile(p).put(tiff1x1({{34675, 7, 4096, 1024}})).endAt(2048); },
         kCutShort, 0L},
        {"TIFF: a picture, then 1 GiB of holes",
         "tail.tif",
         [](const QString& p) { SparseFile(p).put(encoded(textured(64, 64), "tiff")).endAt(kGiB); },
         QStringLiteral("picture 64x64"), 1L},
        // Read grey, then converted, it took the bitmap and 274 MB besides.
        {"TIFF of 16384 x 16384, grey, deflate",
         "grey-16384.tif",
         [](const QString& p) { SparseFile(p).put(deflateTiff(16384, 16384, 1)); },
         QStringLiteral("picture 16384x16384"), 1024L},
        {"TIFF of 16384 x 16384, RGB, deflate",
         "rgb-16384.tif",
         [](const QString& p) { SparseFile(p).put(deflateTiff(16384, 16384, 3)); },
         QStringLiteral("picture 16384x16384"), 1024L},
        {"GIF: no block where one must stand, then 10 GiB of holes",
         "holes.gif",
         [](const QString& p) {
             SparseFile(p).put(QByteArray::fromHex("474946383961010001008000000000ffffff")).endAt(10 * kGiB);
         },
         kUndecodable, 0L},
        {"GIF: a logical screen of 11519 x 19928 around one image of 4 x 6",
         "screen.gif",
         [](const QString& p) {
             QByteArray gif = fourGreyGif(4, 6, [](int x, int y) { return (x + y) % 4; });
             // The screen's width and height are the four bytes after the six of the signature.
             // The image keeps its own 4 x 6, so a bitmap of the screen's size would hold some 229
             // million pixels for 24 that are drawn.
             gif.replace(6, 4, littleEndian(11519, 2) + littleEndian(19928, 2));
             SparseFile(p).put(gif);
         },
         kUndecodable, 0L},
        {"GIF: a picture of 4000 x 3000",
         "large.gif",
         [](const QString& p) {
             SparseFile(p).put(fourGreyGif(4000, 3000, [](int x, int y) { return (x / 64 + y / 64) % 4; }));
         },
         QStringLiteral("picture 4000x3000"), 46L},
        {"GIF: 17 MB of extensions before the image",
         "extensions.gif",
         [](const QString& p) {
             // A comment extension of 259 bytes: two of introducer and label, a length byte, 255
             // of text and the empty block that ends it. 66000 of them make the 17 MB.
             QByteArray extension = QByteArray::fromHex("21fe") + char(255) + QByteArray(255, 'x') + '\0';
             SparseFile(p).put(gifOf1x1(extension.repeated(66000), QByteArray::fromHex("02024c01003b")));
         },
         kUndecodable, 0L},
        {"GIF: 2 MB of image data for one pixel",
         "data.gif",
         [](const QString& p) {
             // A data block of 256 bytes with its length byte. 8200 of them make 2099200 bytes,
             // though a single pixel needs only a few bits.
             const QByteArray block = char(255) + QByteArray(255, '\0');
             SparseFile(p).put(gifOf1x1({}, block.repeated(8200) + QByteArray::fromHex("003b")));
         },
         kUndecodable, 0L},
        {"PNG 1 x 1: its compressed data goes on for 4 GiB after the last row (4 MB)",
         "inflation.png",
         [](const QString& p) {
             SparseFile(p)
                 .put(greyPngOf(1, 1))
                 .put(pngChunk("IDAT", zlibRuns(QByteArray::fromHex("0080"), 4 * kGiB)))
                 .put(pngChunk("IEND", {}));
         },
         QStringLiteral("picture 1x1"), 1L, 1L},
        {"PNG 1 x 1: a million empty chunks of its own before the pixels (12 MB)",
         "empty-chunks.png",
         [](const QString& p) {
             SparseFile(p)
                 .put(greyPngOf(1, 1))
                 .put(pngChunk("ruSt", {}).repeated(1'000'000))
                 .put(pngChunk("IDAT", zlibRuns(QByteArray::fromHex("0080"), 0)))
                 .put(pngChunk("IEND", {}));
         },
         kUndecodable, 1L, 2L},
        {"PNG 1 x 1: a million empty data chunks between its pixels (12 MB)",
         "empty-data.png",
         [](const QString& p) {
             const QByteArray data = zlibRuns(QByteArray::fromHex("0080"), 0);
             SparseFile(p)
                 .put(greyPngOf(1, 1))
                 .put(pngChunk("IDAT", data.left(1)))
                 .put(pngChunk("IDAT", {}).repeated(1'000'000))
                 .put(pngChunk("IDAT", data.mid(1)))
                 .put(pngChunk("IEND", {}));
         },
         kUndecodable, 1L, 2L},
    };
}

}  // namespace netcost::test
