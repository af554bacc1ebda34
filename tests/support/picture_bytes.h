// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace netcost::test {

// Qt writes no GIF: a 6 x 4 picture, white with black pixels at (1, 1) and
// (5, 3), as a GIF file made by hand.
inline const QByteArray kSmallGif = QByteArray::fromHex(
    "47494638396106000400f00100000000ffffff21f90400000000002c000000000600040000"
    "02058c1f80cb50003b");

// Standard CRC-32, as PNG chunks carry it.
inline quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray bigEndian(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// One PNG chunk: length, type, data and CRC.
inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(data.size()) + type + data + bigEndian(crc32(type + data));
}

// A JPEG APP1 marker of the body.
inline QByteArray jpegApp1(const QByteArray& body) {
    return QByteArray::fromHex("ffe1") + char((body.size() + 2) >> 8) + char(body.size() + 2) + body;
}

// An EXIF block that holds only the orientation tag, 1 to 8.
inline QByteArray exifOrientation(int orientation) {
    return jpegApp1(QByteArray("Exif\0\0MM\0*", 10) + bigEndian(8) + QByteArray::fromHex("0001 0112 0003 00000001") +
                    char(0) + char(orientation) + QByteArray(2, '\0') + bigEndian(0));
}

// The JPEG with an EXIF orientation just after its start.
inline QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    return jpeg.left(2) + exifOrientation(orientation) + jpeg.mid(2);
}

// A zlib stream of `head`, then `repeats` more copies of its last byte,
// coded by hand with deflate's fixed codes: each run of 258 copies takes 13
// bits, so 4 MB of stream stand for 4 GiB of bytes.
inline QByteArray zlibRuns(const QByteArray& head, qint64 repeats) {
    QByteArray out = QByteArray::fromHex("7801");
    quint64 bits = 0;
    int count = 0;
    const auto put = [&](quint32 value, int width) {  // least significant bit first
        bits |= quint64(value) << count;
        for (count += width; count >= 8; count -= 8) {
            out += char(bits & 255);
            bits >>= 8;
        }
    };
    const auto putCode = [&](quint32 code, int width) {  // Huffman codes go most significant bit first
        quint32 reversed = 0;
        for (int i = 0; i < width; ++i) reversed |= (code >> i & 1u) << (width - 1 - i);
        put(reversed, width);
    };
    put(1, 1);  // the last block,
    put(1, 2);  // with the fixed codes
    for (const char byte : head) {
        const auto literal = static_cast<unsigned char>(byte);
        if (literal < 144) putCode(0x30 + literal, 8);
        else putCode(0x190 + literal - 144, 9);
    }
    const qint64 runs = repeats / 258;
    for (qint64 i = 0; i < runs; ++i) {
        putCode(0xC5, 8);  // length 258
        putCode(0, 5);     // distance 1
    }
    putCode(0, 7);  // the block's end
    if (count > 0) out += char(bits & 255);
    // Adler-32 of head and the runs, by formula: 2^32 bytes are not summed one by one.
    constexpr quint64 kBase = 65521;
    quint64 a = 1, b = 0;
    for (const char byte : head) {
        a = (a + static_cast<unsigned char>(byte)) % kBase;
        b = (b + a) % kBase;
    }
    const quint64 last = head.isEmpty() ? 0 : static_cast<unsigned char>(head.back());
    const quint64 m = quint64(runs) * 258;
    const quint64 half = m % 2 == 0 ? (m / 2) % kBase * ((m + 1) % kBase) : m % kBase * ((m + 1) / 2 % kBase);
    b = (b + m % kBase * a + last * (half % kBase)) % kBase;
    a = (a + last * (m % kBase)) % kBase;
    return out + bigEndian(quint32(b << 16 | a));
}

}  // namespace netcost::test

namespace netcost::test {

inline QByteArray littleEndian(quint32 value, int bytes = 4) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
    return out;
}

// A run-length-coded BMP of 4 x 2 pixels with two colours, black and white:
// the bottom row white, the top row two black and two white pixels. With
// `cut`, the file ends after the bottom row; `withImageSize` writes the
// size of the coded pixels into the header, as some writers do and others
// (writing 0) do not.
inline QByteArray rleBmp(bool fourBits, bool withImageSize, bool cut = false) {
    const QByteArray bottom = fourBits ? QByteArray::fromHex("041100 00") : QByteArray::fromHex("0401 0000");
    const QByteArray top = fourBits ? QByteArray::fromHex("0200 0211 0001") : QByteArray::fromHex("0200 0201 0001");
    const QByteArray pixels = cut ? bottom : bottom + top;
    const QByteArray whole = bottom + top;
    const quint32 offset = 14 + 40 + 8;
    QByteArray file = "BM" + littleEndian(offset + pixels.size()) + littleEndian(0) + littleEndian(offset);
    file += littleEndian(40) + littleEndian(4) + littleEndian(2) + littleEndian(1, 2) + littleEndian(fourBits ? 4 : 8, 2);
    file += littleEndian(fourBits ? 2 : 1) + littleEndian(withImageSize ? whole.size() : 0);
    file += littleEndian(2835) + littleEndian(2835) + littleEndian(2) + littleEndian(0);
    file += QByteArray::fromHex("00000000ffffff00");  // black, white
    return file + pixels;
}

// A PNG of 16384 x 16384 pixels at 16 bits a channel with alpha (2 GiB of
// pixel data) whose compressed data is a few hundred bytes: far less than
// deflate could ever unpack into the pixels announced.
inline QByteArray sixteenBitBomb() {
    const QByteArray header = bigEndian(16384) + bigEndian(16384) + QByteArray::fromHex("1006000000");
    // A zlib stream of stored zeros, cut: 300 bytes where 2 GiB are needed.
    QByteArray data = QByteArray::fromHex("7801");
    data += QByteArray(300, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) + pngChunk("IEND", {});
}

// A GIF of 2^bits greys (bits 2 to 8), black to white, whose pixels are
// LZW-coded here (Qt writes no GIF); grey(x, y) gives each, 0 to 2^bits - 1.
template <typename Grey>
QByteArray greyGif(int width, int height, int bits, Grey grey) {
    const int colours = 1 << bits;
    const int clear = colours;
    QByteArray file = "GIF89a" + littleEndian(width, 2) + littleEndian(height, 2) + char(0x80 | (bits - 1)) + QByteArray(2, '\0');
    for (int i = 0; i < colours; ++i) file += QByteArray(3, char(i * 255 / (colours - 1)));
    file += ',' + littleEndian(0) + littleEndian(width, 2) + littleEndian(height, 2) + '\0' + char(bits);
    QByteArray data;
    quint32 bits32 = 0;
    int count = 0;
    int codeWidth = bits + 1;
    const auto put = [&](int code) {
        bits32 |= quint32(code) << count;
        for (count += codeWidth; count >= 8; count -= 8) {
            data += char(bits32 & 255);
            bits32 >>= 8;
        }
    };
    std::vector<qint16> child(std::size_t{4096} * colours, -1);  // the code of a code's string and one grey more
    int next = clear + 2;
    int prefix = -1;
    put(clear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = grey(x, y);
            if (prefix >= 0 && child[std::size_t(prefix) * colours + c] >= 0) {
                prefix = child[std::size_t(prefix) * colours + c];
                continue;
            }
            if (prefix >= 0) {
                put(prefix);
                if (next < 4096) {
                    child[std::size_t(prefix) * colours + c] = static_cast<qint16>(next++);
                    if (next > (1 << codeWidth) && codeWidth < 12) ++codeWidth;
                } else {
                    put(clear);
                    std::fill(child.begin(), child.end(), qint16(-1));
                    next = clear + 2;
                    codeWidth = bits + 1;
                }
            }
            prefix = c;
        }
    }
    put(prefix);
    put(clear + 1);
    if (count > 0) data += char(bits32 & 255);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        file += char(block.size()) + block;
    }
    return file + '\0' + ';';
}

template <typename Grey>
QByteArray fourGreyGif(int width, int height, Grey grey) {
    return greyGif(width, height, 2, grey);
}

}  // namespace netcost::test
