#pragma once

#include <QByteArray>
#include <QByteArrayView>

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

}  // namespace netcost::test
