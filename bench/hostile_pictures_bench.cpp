// Reading files built to run a reader past its picture, and real pictures of
// 100 megapixels that a reader must still open: one read per process, so
// that each has its own peak memory.
//   hostile_pictures_bench generate DIR       writes the files below into DIR
//   hostile_pictures_bench open FILE WAY      WAY: loader, reader, check or baseline
// "open" prints the seconds the read took, the peak resident memory of the
// process in KiB and the answer ("picture WxH" or the error's message);
// "reader" decodes with a plain QImageReader, "check" only opens the file
// for reading (its checks before decoding), "baseline" does everything but
// the read. The long files are sparse: gigabytes of holes, nothing on disk.
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "errors.h"
#include "picture_loader.h"
#include "picture_bytes.h"
#include "picture_reader.h"

namespace {

using netcost::test::bigEndian;
using netcost::test::littleEndian;
using netcost::test::pngChunk;

// Held in 64 bits so that 10 * kGiB below, about 1.07e10, doesn't overflow an int.
constexpr qint64 kGiB = qint64{1} << 30;

// The kernel's high-water mark, which never falls again when memory is freed; Linux counts it in
// KiB, so it needs no conversion.
long peakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A scan's texture: every scan of a progressive file carries data.
QImage textured(int width, int height, QImage::Format format) {
    // The seed is fixed, so the same size and format give the same pixels on each run.
    QImage picture(width, height, format);
    QRandomGenerator random(18);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        // Runs over bytes, not pixels, so one loop serves RGB32 and Grayscale8. The slow gradient
        // sets the base and the random number flips only the low four bits: at x = 8, y = 6 the
        // base is 2 * 3 + 2 = 8, and the byte lands in 0 to 15.
        for (qsizetype x = 0; x < picture.bytesPerLine(); ++x)
            line[x] = static_cast<uchar>((((x / 4) * 3 + y / 3) & 255) ^ (random.generate() & 15));
    }
    return picture;
}

// A failed write is reported on stderr only; the caller still gets whatever bytes reached the
// buffer.
QByteArray encoded(const QImage& picture, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(85);
    if (!writer.write(picture)) std::fprintf(stderr, "cannot write %s\n", format);
    return bytes;
}

// A GIF of 256 greys, LZW-coded here: Qt writes none.
QByteArray gif(const QImage& grey) {
    QByteArray out = "GIF89a" + littleEndian(grey.width(), 2) + littleEndian(grey.height(), 2);
    // 0xF7 announces a global table of 256 colours; the two zeros are the background index and the
    // aspect ratio.
    out += char(0xF7) + QByteArray(2, '\0');
    for (int i = 0; i < 256; ++i) out += QByteArray(3, char(i));
    out += ',' + QByteArray(4, '\0') + littleEndian(grey.width(), 2) + littleEndian(grey.height(), 2) + '\0';
    // The minimum code size of 8 bits fixes the numbers used below: 256 clears the table, 257 ends
    // the data, 258 is the first free code, and codes start 9 bits wide.
    out += char(8);
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    int width = 9;
    // Packs codes lowest bit first. At most 7 bits wait from the last call, so with a 12-bit code
    // 19 are in use and 32 suffice. The opening put(256) at 9 bits emits a zero byte and leaves a
    // single 1 bit waiting.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            data += char(bits & 255);
            bits >>= 8;
            count -= 8;
        }
    };
    // The string table as a flat trie: child[code * 256 + byte] is the code of that string
    // lengthened by the byte, or -1. Codes stay below 4096, so they fit a qint16.
    std::vector<qint16> child(4096 * 256, -1);
    int next = 258;
    put(256);
    int prefix = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            const int c = line[x];
            if (prefix < 0) {
                prefix = c;
                continue;
            }
            const qint16 known = child[prefix * 256 + c];
            if (known >= 0) {
                prefix = known;
                continue;
            }
            put(prefix);
            if (next < 4096) {
                child[prefix * 256 + c] = static_cast<qint16>(next++);
                // A decoder adds each entry one code later than this table does, so the width
                // grows only once code 512 has been given out (next = 513), not at 512.
                if (next > (1 << width) && width < 12) ++width;
            } else {
                // The table is full. The clear code must go out at the old width, before the reset
                // to 9 bits; the current byte isn't lost, as it starts the next string.
                put(256);
                std::fill(child.begin(), child.end(), qint16(-1));
                next = 258;
                width = 9;
            }
            prefix = c;
        }
    }
    // The string still being matched when the pixels run out hasn't been written yet.
    put(prefix);
    put(257);
    if (count > 0) data += char(bits & 255);
    // GIF data goes in blocks with a length byte in front, so 600 bytes become 255, 255 and 90;
    // the empty block after the loop ends them.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out += char(block.size()) + block;
    }
    return out + '\0' + ';';
}

// A length beyond the bytes extends the file with a hole that reads as zeros; the default of -1
// adds nothing.
void writeFile(const QString& path, const QByteArray& bytes, qint64 length = -1) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    if (length > bytes.size()) file.resize(length);
}

// The smallest scan of a progressive JPEG.
QByteArray smallestScan(const QByteArray& jpeg) {
    QByteArray smallest;
    qsizetype at = jpeg.indexOf("\xFF\xDA");
    while (at >= 0) {
        qsizetype end = at + 2;
        while (end + 1 < jpeg.size()) {
            const auto next = static_cast<unsigned char>(jpeg[end + 1]);
            // 0xFF followed by 0 is a stuffed data byte, and D0 to D7 are restart markers inside
            // the scan; another value ends it. The marker found stays out of the copy, so that
            // copies can be joined end to end.
            if (jpeg[end] == '\xFF' && next != 0 && (next < 0xD0 || next > 0xD7)) break;
            ++end;
        }
        if (smallest.isEmpty() || end - at < smallest.size()) smallest = jpeg.mid(at, end - at);
        at = jpeg.indexOf("\xFF\xDA", end);
    }
    return smallest;
}

void generate(const QString& folder) {
    QDir().mkpath(folder);
    const auto path = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    // The quoted string is opened and never closed: zeros follow up to 1 GiB.
    writeFile(path("string.xpm"), "/* XPM */\nstatic char *x[] = {\n\"", kGiB);
    {
        const QByteArray small = encoded(textured(64, 64, QImage::Format_RGB32), "jpeg");
        QFile file(path("app1.jpg"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(small.left(2));
        for (int i = 0; i < 16383; ++i) {
            file.write(QByteArray::fromHex("ffe1ffff"));
            // A segment's length counts its own two bytes, so 0xFFFF leaves 65533 to skip. 16383
            // segments of 65537 bytes come to just under 1 GiB, ahead of an otherwise ordinary 64
            // x 64 picture.
            file.seek(file.pos() + 0xFFFF - 2);
        }
        file.write(small.mid(2));
    }
    {
        const QByteArray progressive = encoded(textured(4000, 4000, QImage::Format_RGB32), "jpeg", true);
        // The end marker is taken off, the scan is appended 10000 times and the marker put back,
        // so a decoder has 10000 more passes over 16 megapixels.
        writeFile(path("scans.jpg"), progressive.chopped(2) + smallestScan(progressive).repeated(10000) + "\xFF\xD9");
    }
    // After the header only zeros follow, which read as chunks of length 0.
    writeFile(path("zeros.png"),
              QByteArray("\x89PNG\r\n\x1a\n", 8) +
                  pngChunk("IHDR", bigEndian(64) + bigEndian(64) + QByteArray::fromHex("0802000000")),
              10 * kGiB);
    {
        // One pixel wide and 2^31 - 1 rows tall, RLE8-compressed. Pixel data starts at 62 = 14 +
        // 40 + two colours of 4 bytes. Each pair of zeros means "end of line", so the hole
        // supplies every row: about 4 GiB of the 10.
        QByteArray bmp = "BM" + littleEndian(0) + littleEndian(0) + littleEndian(62) + littleEndian(40) + littleEndian(1) +
                         littleEndian(0x7FFFFFFF) + littleEndian(1, 2) + littleEndian(8, 2) + littleEndian(1) +
                         littleEndian(0) + littleEndian(2835) + littleEndian(2835) + littleEndian(2) + littleEndian(0);
        writeFile(path("tall.bmp"), bmp + QByteArray::fromHex("00000000ffffff00"), 10 * kGiB);
    }
    writeFile(path("soi.jpg"), "\xFF\xD8", 10 * kGiB);
    // The # opens a comment whose line never ends.
    writeFile(path("comment.pbm"), "P1\n#", 10 * kGiB);
    // Real pictures of 100 megapixels.
    writeFile(path("progressive.jpg"), encoded(textured(10000, 10000, QImage::Format_RGB32), "jpeg", true));
    writeFile(path("scan.gif"), gif(textured(10000, 10000, QImage::Format_Grayscale8)));
}

int open(const char* file, const char* way) {
    const QString path = QString::fromLocal8Bit(file);
    const auto start = std::chrono::steady_clock::now();
    // Stays as it is for "baseline", which matches no branch below.
    QByteArray answer = "baseline";
    if (std::strcmp(way, "loader") == 0) {
        try {
            const QImage picture = netcost::picture::loadPicture(path);
            answer = "picture " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
        } catch (const netcost::HandlerError& error) {
            // A refusal is a result like a picture: its message is printed and the exit code stays
            // 0.
            answer = error.what();
        }
    } else if (std::strcmp(way, "check") == 0) {
        try {
            netcost::picture::PictureReader reader(path);
            answer = "checked";
        } catch (const netcost::HandlerError& error) {
            answer = error.what();
        }
    } else if (std::strcmp(way, "reader") == 0) {
        // 0 lifts Qt's limit on a picture's memory; 10000 x 10000 at 4 bytes a pixel needs 400 MB.
        QImageReader::setAllocationLimit(0);
        QImageReader reader(path);
        const QImage picture = reader.read();
        answer = picture.isNull() ? reader.errorString().toUtf8()
                                  : "picture " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f %ld %s\n", took.count(), peakKibibytes(), answer.constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) {
        generate(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "open") == 0) return open(argv[2], argv[3]);
    std::fprintf(stderr, "usage: hostile_pictures_bench generate DIR | open FILE loader|reader|check|baseline\n");
    return 2;
}
