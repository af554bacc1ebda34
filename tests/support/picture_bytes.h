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
