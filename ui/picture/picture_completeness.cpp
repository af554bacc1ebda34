#include "picture_completeness.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace netcost::picture {

namespace {

class Bytes {
public:
    explicit Bytes(QByteArrayView data) : data_(data) {}

    qsizetype size() const { return data_.size(); }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && pos + count <= size(); }
    unsigned at(qint64 pos) const { return static_cast<unsigned char>(data_[pos]); }
    unsigned le16(qint64 pos) const { return at(pos) | at(pos + 1) << 8; }
    unsigned be16(qint64 pos) const { return at(pos) << 8 | at(pos + 1); }
    std::uint32_t be32(qint64 pos) const { return std::uint32_t{be16(pos)} << 16 | be16(pos + 2); }
    bool startsWith(QByteArrayView prefix) const { return data_.startsWith(prefix); }
    std::uint32_t le32(qint64 pos) const { return le16(pos) | std::uint32_t{le16(pos + 2)} << 16; }
    qsizetype indexOf(QByteArrayView needle, qint64 from) const { return data_.indexOf(needle, from); }

private:
    QByteArrayView data_;
};

// The pixel rows end where the header says; the padding of the last row may
// be missing.
bool bmpEndsEarly(const Bytes& file) {
    if (!file.startsWith("BM") || !file.has(0, 26)) return false;
    const qint64 offset = file.le32(10);
    const std::uint32_t headerSize = file.le32(14);
    switch (headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return false;
    }
    qint64 width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    if (headerSize == 12) {
        width = file.le16(18);
        height = file.le16(20);
        bitCount = file.le16(24);
    } else {
        if (!file.has(0, 38)) return false;
        width = static_cast<std::int32_t>(file.le32(18));
        height = std::llabs(static_cast<std::int32_t>(file.le32(22)));
        bitCount = file.le16(28);
        compression = file.le32(30);
        imageSize = file.le32(34);
    }
    if (width <= 0 || height <= 0) return false;
    switch (bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: case 64: break;
    default: return false;
    }

    enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const qint64 stride = (width * bitCount + 31) / 32 * 4;
        const qint64 lastRow = (width * bitCount + 7) / 8;
        const qint64 forTheOtherRows = file.size() - offset - lastRow;
        return forTheOtherRows < 0 || height - 1 > forTheOtherRows / stride;
    }
    case kRle8:
    case kRle4:
        return imageSize != 0 && file.size() < offset + imageSize;
    default:
        return false;
    }
}

// Skips a chain of data sub-blocks; false when the file ends inside it.
bool skipSubBlocks(const Bytes& file, qint64& pos) {
    while (file.has(pos, 1)) {
        const unsigned length = file.at(pos);
        pos += 1 + length;
        if (length == 0) return true;
    }
    return false;
}

// The codes of a GIF image's LZW data, read across its sub-blocks, least
// significant bit first.
class LzwCodes {
public:
    LzwCodes(const Bytes& file, qint64 firstBlock) : file_(file), block_(firstBlock) {}

    // The next code of the given width, or -1 when the data ends first.
    int next(int width) {
        while (bitCount_ < width) {
            if (left_ == 0) {
                if (!file_.has(block_, 1) || file_.at(block_) == 0) return -1;
                left_ = file_.at(block_);
                byte_ = block_ + 1;
                block_ += 1 + left_;
            }
            if (!file_.has(byte_, 1)) return -1;
            bits_ |= std::uint32_t{file_.at(byte_++)} << bitCount_;
            bitCount_ += 8;
            --left_;
        }
        const int code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    const Bytes& file_;
    qint64 block_;
    qint64 byte_ = 0;
    unsigned left_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// Whether the LZW data starting at pos (its minimum code size) yields at
// least `pixels` pixels. Only the lengths of the strings are followed, not
// their colours. Data that breaks the rules counts as enough: the reader
// judges it.
bool yieldsPixels(const Bytes& file, qint64 pos, qint64 pixels) {
    if (!file.has(pos, 1)) return false;
    const int minimum = static_cast<int>(file.at(pos));
    if (minimum < 1 || minimum > 11) return true;
    const int clear = 1 << minimum;
    const int end = clear + 1;
    std::array<qint64, 4096> length{};
    for (int i = 0; i < clear; ++i) length[i] = 1;

    LzwCodes codes(file, pos + 1);
    int width = minimum + 1;
    int next = end + 1;
    int previous = -1;
    qint64 produced = 0;
    while (produced < pixels) {
        const int code = codes.next(width);
        if (code < 0 || code == end) return false;
        if (code == clear) {
            width = minimum + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code >= next) return true;
            produced += length[code];
            previous = code;
            continue;
        }
        if (code > next) return true;
        const qint64 added = length[previous] + 1;
        produced += code < next ? length[code] : added;
        if (next < 4096) {
            length[next++] = added;
            if (next == 1 << width && width < 12) ++width;
        }
        previous = code;
    }
    return true;
}

// The first image, the one that is shown, is there up to its block
// terminator, and its data covers all of its pixels: Qt's reader leaves
// what the data does not reach blank.
bool gifEndsEarly(const Bytes& file) {
    if (!file.startsWith("GIF8") || !file.has(0, 13)) return false;
    const unsigned screenFlags = file.at(10);
    qint64 pos = 13;
    if (screenFlags & 0x80) pos += 3 * (qint64{2} << (screenFlags & 7));
    for (;;) {
        if (!file.has(pos, 1)) return true;
        switch (file.at(pos)) {
        case 0x21:  // extension: label, then sub-blocks
            pos += 2;
            if (!skipSubBlocks(file, pos)) return true;
            break;
        case 0x2C: {  // image descriptor
            if (!file.has(pos, 10)) return true;
            const qint64 pixels = qint64{file.le16(pos + 5)} * file.le16(pos + 7);
            const unsigned imageFlags = file.at(pos + 9);
            pos += 10;
            if (imageFlags & 0x80) pos += 3 * (qint64{2} << (imageFlags & 7));
            qint64 data = pos + 1;  // after the minimum code size
            if (!skipSubBlocks(file, data)) return true;
            return !yieldsPixels(file, pos, pixels);
        }
        default:
            return false;
        }
    }
}

// An end-of-image marker follows the first scan. Inside the entropy-coded
// data a 0xFF byte is always followed by 0x00 or a restart marker, so the
// first FF D9 after the scan header is the end of the picture.
bool jpegEndsEarly(const Bytes& file) {
    if (!file.has(0, 2) || file.at(0) != 0xFF || file.at(1) != 0xD8) return false;
    qint64 pos = 2;
    for (;;) {
        if (!file.has(pos, 1)) return true;
        if (file.at(pos) != 0xFF) return false;
        while (file.has(pos, 1) && file.at(pos) == 0xFF) ++pos;
        if (!file.has(pos, 1)) return true;
        const unsigned marker = file.at(pos++);
        if (marker == 0xD9) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (!file.has(pos, 2)) return true;
        pos += file.be16(pos);
        if (marker == 0xDA) break;
    }
    if (!file.has(pos, 2)) return true;
    // The marker nearly always closes the file: look there before searching.
    const qint64 end = file.size();
    if (end - pos >= 2 && file.at(end - 2) == 0xFF && file.at(end - 1) == 0xD9) return false;
    return file.indexOf("\xFF\xD9", pos) < 0;
}

// The chunks reach the header of the closing IEND chunk, each within the
// file; only the checksum of the last one may be missing.
bool pngEndsEarly(const Bytes& file) {
    if (!file.startsWith("\x89PNG\r\n\x1a\n")) return false;
    qint64 pos = 8;
    while (file.has(pos, 8)) {
        const qint64 length = file.be32(pos);
        if (!file.has(pos + 8, length)) return true;
        if (file.be32(pos + 4) == 0x49454E44) return false;  // "IEND"
        pos += 12 + length;
    }
    return true;
}

// Every element lies within the file, and so does every element its table
// of contents announces; a reader trusting a longer length would reach past
// the end or allocate for data that is not there.
bool icnsEndsEarly(const Bytes& file) {
    if (!file.startsWith("icns") || !file.has(0, 8)) return false;
    qint64 pos = 8;
    while (file.has(pos, 8)) {
        const qint64 length = file.be32(pos + 4);
        if (length < 8 || !file.has(pos, length)) return true;
        if (file.at(pos) == 'T' && file.at(pos + 1) == 'O' && file.at(pos + 2) == 'C' && file.at(pos + 3) == ' ') {
            for (qint64 entry = pos + 8; entry + 8 <= pos + length; entry += 8) {
                const qint64 announced = file.be32(entry + 4);
                if (announced < 8 || announced > file.size()) return true;
            }
        }
        pos += length;
    }
    return false;
}

}  // namespace

bool endsEarly(const QByteArray& format, QByteArrayView data) {
    const Bytes file(data);
    if (format == "bmp") return bmpEndsEarly(file);
    if (format == "gif") return gifEndsEarly(file);
    if (format == "jpeg") return jpegEndsEarly(file);
    if (format == "png") return pngEndsEarly(file);
    if (format == "icns") return icnsEndsEarly(file);
    return false;
}

}  // namespace netcost::picture
