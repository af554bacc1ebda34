#include "picture_completeness.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QIODevice>
#include <QtEndian>
#include <QList>

#include "load_progress.h"
#include "picture_loader.h"
#include "png_reader.h"

namespace netcost::picture {

namespace {

enum class Verdict { kWhole, kEndsEarly, kTooMuch };

// The bytes of the open file, read on demand through a small window: the
// checks look at headers and structure, never at the whole file. The size
// is the one the file had when it was opened; a byte that can no longer be
// read there (the file was shortened meanwhile) reads as 0 and marks the
// file as shortened.
class Bytes {
public:
    explicit Bytes(QIODevice& file) : file_(file), size_(file.size()) {}

    qint64 size() const { return size_; }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && count <= size_ && pos <= size_ - count; }
    unsigned at(qint64 pos) const {
        if (pos < windowStart_ || pos >= windowStart_ + window_.size()) load(pos);
        const qint64 offset = pos - windowStart_;
        if (offset < 0 || offset >= window_.size()) {
            shortened_ = true;
            return 0;
        }
        return static_cast<unsigned char>(window_[offset]);
    }
    unsigned le16(qint64 pos) const { return at(pos) | at(pos + 1) << 8; }
    unsigned be16(qint64 pos) const { return at(pos) << 8 | at(pos + 1); }
    std::uint32_t be32(qint64 pos) const { return std::uint32_t{be16(pos)} << 16 | be16(pos + 2); }
    std::uint32_t le32(qint64 pos) const { return le16(pos) | std::uint32_t{le16(pos + 2)} << 16; }
    // Copies count bytes from pos, all of which the file has.
    void copy(qint64 pos, qint64 count, unsigned char* out) const {
        while (count > 0) {
            if (pos < windowStart_ || pos >= windowStart_ + window_.size()) load(pos);
            const qint64 offset = pos - windowStart_;
            if (offset < 0 || offset >= window_.size()) {
                shortened_ = true;
                std::memset(out, 0, static_cast<std::size_t>(count));
                return;
            }
            const qint64 n = qMin(count, window_.size() - offset);
            std::memcpy(out, window_.constData() + offset, static_cast<std::size_t>(n));
            out += n;
            pos += n;
            count -= n;
        }
    }
    bool startsWith(QByteArrayView prefix) const {
        if (!has(0, prefix.size())) return false;
        for (qsizetype i = 0; i < prefix.size(); ++i)
            if (at(i) != static_cast<unsigned char>(prefix[i])) return false;
        return true;
    }
    bool shortened() const { return shortened_; }

private:
    // A jump reads a small window; reading on past its end, within its
    // length, doubles it, so that a walk through all of the data reads it
    // in large blocks.
    static constexpr qint64 kLeastWindow = 512;
    static constexpr qint64 kMostWindow = qint64{1} << 20;

    void load(qint64 pos) const {
        const qint64 windowEnd = windowStart_ + window_.size();
        const bool readingOn = !window_.isEmpty() && pos >= windowEnd && pos < windowEnd + windowLength_;
        windowLength_ = readingOn ? qMin(windowLength_ * 2, kMostWindow) : kLeastWindow;
        windowStart_ = readingOn ? pos : pos - pos % kLeastWindow;
        window_.clear();
        if (pos < 0 || pos >= size_ || !file_.seek(windowStart_)) return;
        window_ = file_.read(qMin(windowLength_, size_ - windowStart_));
    }

    QIODevice& file_;
    const qint64 size_;
    mutable qint64 windowStart_ = 0;
    mutable qint64 windowLength_ = kLeastWindow;
    mutable QByteArray window_;
    mutable bool shortened_ = false;
};

// Whether the run-length-coded pixels starting at pos reach the last row,
// or the end-of-bitmap code that leaves the rest blank. Every code is
// followed: a file cut anywhere in them ends early, whatever its header's
// image size says (0 is allowed there). Each code a picture can use gives
// a pixel or ends a row: codes beyond twice that many, or a row that runs
// past the width, hold more than the picture can use. `end` becomes the
// position after the last code the picture uses.
Verdict rleVerdict(const Bytes& file, qint64 pos, qint64 width, qint64 height, bool fourBits, qint64& end) {
    qint64 row = 0;
    qint64 x = 0;
    qint64 codesLeft = 2 * (width + 1) * height + 1024;
    while (row < height) {
        if (--codesLeft < 0) return Verdict::kTooMuch;
        if (!file.has(pos, 2)) return Verdict::kEndsEarly;
        const unsigned count = file.at(pos);
        const unsigned code = file.at(pos + 1);
        pos += 2;
        if (count > 0) {  // a run of one colour
            x += count;
        } else {
            switch (code) {
            case 0: ++row; x = 0; break;   // end of line
            case 1: end = pos; return Verdict::kWhole;  // end of bitmap
            case 2:                        // a move right and down
                if (!file.has(pos, 2)) return Verdict::kEndsEarly;
                x += file.at(pos);
                row += file.at(pos + 1);
                pos += 2;
                break;
            default: {  // `code` pixels as they are, padded to a 16-bit boundary
                qint64 bytes = fourBits ? (code + 1) / 2 : code;
                bytes += bytes & 1;
                if (!file.has(pos, bytes)) return Verdict::kEndsEarly;
                pos += bytes;
                x += code;
            }
            }
        }
        if (x > width + 255) return Verdict::kTooMuch;
    }
    end = pos;
    return Verdict::kWhole;
}

// The pixel rows end where the header says; the padding of the last row may
// be missing. Run-length-coded pixels of a picture too large to open are
// left to the size check.
Verdict bmpVerdict(const Bytes& file, qint64& end) {
    if (!file.startsWith("BM") || !file.has(0, 26)) return Verdict::kWhole;
    const qint64 offset = file.le32(10);
    const std::uint32_t headerSize = file.le32(14);
    switch (headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return Verdict::kWhole;
    }
    qint64 width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = file.le16(18);
        height = file.le16(20);
        bitCount = file.le16(24);
    } else {
        if (!file.has(0, 38)) return Verdict::kWhole;
        width = static_cast<std::int32_t>(file.le32(18));
        height = std::llabs(static_cast<std::int32_t>(file.le32(22)));
        bitCount = file.le16(28);
        compression = file.le32(30);
    }
    if (width <= 0 || height <= 0) return Verdict::kWhole;
    switch (bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: case 64: break;
    default: return Verdict::kWhole;
    }

    enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const qint64 stride = (width * bitCount + 31) / 32 * 4;
        const qint64 lastRow = (width * bitCount + 7) / 8;
        const qint64 forTheOtherRows = file.size() - offset - lastRow;
        return forTheOtherRows < 0 || height - 1 > forTheOtherRows / stride ? Verdict::kEndsEarly : Verdict::kWhole;
    }
    case kRle8:
    case kRle4:
        if (width * height > kMaxPicturePixels) return Verdict::kWhole;  // refused for its size
        return rleVerdict(file, offset, width, height, compression == kRle4, end);
    default:
        return Verdict::kWhole;
    }
}

// Skips a chain of data sub-blocks; kEndsEarly when the file ends inside
// it, kTooMuch when it runs on past `most` bytes.
Verdict skipSubBlocks(const Bytes& file, qint64& pos, qint64 most) {
    const qint64 limit = pos + most;
    while (file.has(pos, 1)) {
        const unsigned length = file.at(pos);
        pos += 1 + length;
        if (length == 0) return Verdict::kWhole;
        if (pos > limit) return Verdict::kTooMuch;
    }
    return Verdict::kEndsEarly;
}

// What the extensions before the first image may take, in all: comments,
// profiles and application data of real files take far less.
constexpr qint64 kMostGifExtensionBytes = qint64{16} << 20;

// The codes of a GIF image's LZW data, read across its sub-blocks, least
// significant bit first. The data is gathered from its blocks a few
// hundred kilobytes at a time: a large picture's data is walked at the
// speed of memory.
class LzwCodes {
public:
    LzwCodes(const Bytes& file, qint64 firstBlock, const LoadProgress* progress)
        : file_(file), block_(firstBlock), progress_(progress) {
        data_.reserve(kGather);
    }

    // The next code of the given width, or -1 when the data ends first.
    int next(int width) {
        if (bitCount_ < width) {
            if (data_.size() - at_ >= 8) {  // as many whole bytes as fit, nearly always
                std::uint64_t eight = 0;
                std::memcpy(&eight, data_.data() + at_, 8);
                // The bits of a byte that do not all fit are taken again,
                // the same, by the next refill.
                bits_ |= qFromLittleEndian(eight) << bitCount_;
                at_ += static_cast<std::size_t>((63 - bitCount_) >> 3);
                bitCount_ |= 56;
            } else {
                while (bitCount_ < width) {
                    if (at_ == data_.size() && !gather()) return -1;
                    bits_ |= std::uint64_t{data_[at_++]} << bitCount_;
                    bitCount_ += 8;
                }
            }
        }
        const int code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    static constexpr std::size_t kGather = 1024 * 1024;

    // The data of the next blocks; false at the terminator, the file's end
    // or a cancel.
    bool gather() {
        data_.clear();
        at_ = 0;
        if (progress_ && progress_->cancelled()) return false;
        while (!ended_ && data_.size() + 255 <= kGather) {
            if (!file_.has(block_, 1) || file_.at(block_) == 0) {
                ended_ = true;
                break;
            }
            const unsigned length = file_.at(block_);
            const qint64 available = qMin<qint64>(length, qMax<qint64>(file_.size() - block_ - 1, 0));
            const std::size_t start = data_.size();
            data_.resize(start + static_cast<std::size_t>(available));
            file_.copy(block_ + 1, available, data_.data() + start);
            if (available < length) ended_ = true;
            block_ += 1 + length;
        }
        return !data_.empty();
    }

    const Bytes& file_;
    qint64 block_;
    const LoadProgress* progress_;
    std::vector<unsigned char> data_;
    std::size_t at_ = 0;
    bool ended_ = false;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
};

// Whether the LZW data starting at pos (its minimum code size) yields at
// least `pixels` pixels. Only the lengths of the strings are followed, not
// their colours. Data that breaks the rules counts as enough: the reader
// judges it. A cancel ends the data.
bool yieldsPixels(const Bytes& file, qint64 pos, qint64 pixels, const LoadProgress* progress) {
    if (!file.has(pos, 1)) return false;
    const int minimum = static_cast<int>(file.at(pos));
    if (minimum < 1 || minimum > 11) return true;
    const int clear = 1 << minimum;
    const int end = clear + 1;
    std::array<std::uint32_t, 4096> length{};
    for (int i = 0; i < clear; ++i) length[i] = 1;

    LzwCodes codes(file, pos + 1, progress);
    int width = minimum + 1;
    int next = end + 1;
    std::uint32_t previous = 0;  // the length of the last code's string; 0 after a clear
    qint64 produced = 0;
    while (produced < pixels) {
        const int code = codes.next(width);
        if (code < 0 || code == end) return false;
        if (code == clear) {
            width = minimum + 1;
            next = end + 1;
            previous = 0;
            continue;
        }
        if (code > next || (code == next && previous == 0)) return true;
        const std::uint32_t added = previous + 1;
        // A code's own entry is read before it is made.
        const std::uint32_t string = code < next ? length[code] : added;
        produced += string;
        if (previous != 0 && next < 4096) {
            length[next++] = added;
            if (next == 1 << width && width < 12) ++width;
        }
        previous = string;
    }
    return true;
}

// Where the data of a GIF's first image starts (its minimum code size), and
// the pixels it must cover; no image when the data holds none.
struct GifImage {
    qint64 data = -1;
    qint64 pixels = 0;
};

// What the logical screen may hold besides the first image, the one that
// is shown on it: the reader makes a bitmap of the whole screen, and what
// the image does not cover is blank. Real files' first image covers the
// screen, or most of it.
qint64 mostGifScreenPixels(qint64 imagePixels) { return 4 * imagePixels + (qint64{1} << 22); }

// The first image, the one that is shown, is there up to its block
// terminator. `end` becomes the position after the terminator: Qt's reader
// would read on to the end of the file. The image's data may take two
// bytes a pixel (a 12-bit code for each) and 1 MiB besides; extensions
// before it 16 MiB in all; the logical screen what mostGifScreenPixels
// allows.
Verdict gifVerdict(const Bytes& file, qint64& end, GifImage& image) {
    if (!file.startsWith("GIF8") || !file.has(0, 13)) return Verdict::kWhole;
    const unsigned screenFlags = file.at(10);
    qint64 pos = 13;
    if (screenFlags & 0x80) pos += 3 * (qint64{2} << (screenFlags & 7));
    qint64 extensionBytes = 0;
    for (;;) {
        if (!file.has(pos, 1)) return Verdict::kEndsEarly;
        switch (file.at(pos)) {
        case 0x21: {  // extension: label, then sub-blocks
            const qint64 start = pos;
            pos += 2;
            const Verdict extension = skipSubBlocks(file, pos, kMostGifExtensionBytes - extensionBytes);
            if (extension != Verdict::kWhole) return extension;
            extensionBytes += pos - start;
            break;
        }
        case 0x2C: {  // image descriptor
            if (!file.has(pos, 10)) return Verdict::kEndsEarly;
            const qint64 pixels = qint64{file.le16(pos + 5)} * file.le16(pos + 7);
            if (qint64{file.le16(6)} * file.le16(8) > mostGifScreenPixels(pixels)) return Verdict::kTooMuch;
            const unsigned imageFlags = file.at(pos + 9);
            pos += 10;
            if (imageFlags & 0x80) pos += 3 * (qint64{2} << (imageFlags & 7));
            qint64 data = pos + 1;  // after the minimum code size
            const Verdict chain = skipSubBlocks(file, data, 2 * pixels + (qint64{1} << 20));
            if (chain != Verdict::kWhole) return chain;
            end = data;
            image = GifImage{pos, pixels};
            return Verdict::kWhole;
        }
        default:  // no block of a GIF: the reader stops here
            end = pos + 1;
            return Verdict::kWhole;
        }
    }
}

// Deflate turns two bits into at most 258 bytes: compressed data can never
// grow more than 1032-fold. A little margin keeps the bound safe.
constexpr qint64 kMostInflation = 1040;

// The fewest bytes of pixel data that the header announces: every pixel's
// bits, without the filter bytes and padding of the rows.
qint64 announcedPixelBytes(const Bytes& file, qint64 header) {
    const qint64 width = file.be32(header);
    const qint64 height = file.be32(header + 4);
    const unsigned depth = file.at(header + 8);
    unsigned channels = 1;
    switch (file.at(header + 9)) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    if (width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
        return 0;  // refused for its size
    return width * height * channels * depth / 8;
}

// Whether the four bytes are letters, as every chunk type's are.
bool isChunkType(std::uint32_t type) {
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = type >> shift & 0xFF;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// The chunks reach the header of the closing IEND chunk, each within the
// file; only the checksum of the last one may be missing. The image data
// chunks together must be able to hold the pixels the header announces,
// even at the best compression deflate can reach: a small file announcing
// a vast picture is cut, and found to be so before anything is decoded.
// A file that ends with a whole IEND chunk, as nearly all do, needs no walk
// through its chunks (a large one holds thousands). The walk stops, leaving
// the verdict to the reader, at a chunk type that is none, and where the
// reader would stop reading (twice the pixel data and 64 MiB besides); more
// chunks than the reader takes hold more than the picture can use.
Verdict pngVerdict(const Bytes& file) {
    if (!file.startsWith("\x89PNG\r\n\x1a\n")) return Verdict::kWhole;
    const bool headerFirst = file.has(8, 8 + 13) && file.be32(12) == 0x49484452;  // "IHDR"
    const qint64 pixelBytes = headerFirst ? announcedPixelBytes(file, 16) : 0;
    if (file.size() * kMostInflation + 1024 < pixelBytes) return Verdict::kEndsEarly;
    const qint64 end = file.size();
    if (end >= 8 + 12 && file.be32(end - 12) == 0 && file.be32(end - 8) == 0x49454E44 && file.be32(end - 4) == 0xAE426082)
        return Verdict::kWhole;
    const qint64 rows = headerFirst ? file.be32(20) : 0;
    const qint64 walkEnd = 33 + (qint64{64} << 20) + 2 * (pixelBytes + rows);
    const qint64 mostChunks = mostPngChunks(pixelBytes + rows);
    qint64 pos = 8;
    qint64 compressed = 0;
    for (qint64 chunks = 1; file.has(pos, 8); ++chunks) {
        if (chunks > mostChunks) return Verdict::kTooMuch;
        const qint64 length = file.be32(pos);
        const std::uint32_t type = file.be32(pos + 4);
        if (!isChunkType(type) || pos > walkEnd) return Verdict::kWhole;
        if (!file.has(pos + 8, length)) return Verdict::kEndsEarly;
        if (type == 0x49444154) compressed += length;  // "IDAT"
        if (type == 0x49454E44)                        // "IEND"
            return compressed * kMostInflation + 1024 < pixelBytes ? Verdict::kEndsEarly : Verdict::kWhole;
        pos += 12 + length;
    }
    return Verdict::kEndsEarly;
}

// What one icon of an icon file may take: its largest picture is 1024 x
// 1024 pixels, at 16 bits a channel with alpha 8 MiB, and twice that for
// data that does not compress. A reader reads an element whole, at the
// length it claims.
constexpr qint64 kMostIconBytes = qint64{16} << 20;

// Every element lies within the file, and so does every element its table
// of contents announces; a reader trusting a longer length would reach past
// the end or allocate for data that is not there. An element longer than
// an icon can need holds more than its picture can use.
Verdict icnsVerdict(const Bytes& file) {
    if (!file.startsWith("icns") || !file.has(0, 8)) return Verdict::kWhole;
    const auto judged = [&](qint64 length, qint64 within) {
        if (length < 8 || length > within) return Verdict::kEndsEarly;
        return length > kMostIconBytes + 8 ? Verdict::kTooMuch : Verdict::kWhole;
    };
    qint64 pos = 8;
    while (file.has(pos, 8)) {
        const qint64 length = file.be32(pos + 4);
        const Verdict element = judged(length, file.size() - pos);
        if (element != Verdict::kWhole) return element;
        if (file.at(pos) == 'T' && file.at(pos + 1) == 'O' && file.at(pos + 2) == 'C' && file.at(pos + 3) == ' ') {
            for (qint64 entry = pos + 8; entry + 8 <= pos + length; entry += 8) {
                const Verdict announced = judged(file.be32(entry + 4), file.size());
                if (announced != Verdict::kWhole) return announced;
            }
        }
        pos += length;
    }
    return Verdict::kWhole;
}

// Every icon of the directory lies within the file and is no longer than
// an icon can need: the reader reads an icon whole, at the length its
// entry claims. `end` becomes the end of the last icon.
Verdict icoVerdict(const Bytes& file, qint64& end) {
    if (!file.has(0, 6) || file.le16(0) != 0 || (file.le16(2) != 1 && file.le16(2) != 2)) return Verdict::kWhole;
    const qint64 count = file.le16(4);
    if (!file.has(6, 16 * count)) return Verdict::kEndsEarly;
    qint64 last = 6 + 16 * count;
    for (qint64 entry = 6; entry < 6 + 16 * count; entry += 16) {
        const qint64 length = file.le32(entry + 8);
        const qint64 offset = file.le32(entry + 12);
        if (!file.has(offset, length)) return Verdict::kEndsEarly;
        if (length > kMostIconBytes) return Verdict::kTooMuch;
        last = qMax(last, offset + length);
    }
    end = last;
    return Verdict::kWhole;
}

// A TIFF's first directory, the one that is shown. Its reader reads every
// tag's values whole when it opens the directory, whatever they are (a
// colour profile, metadata, a private tag): all of them together may take
// what twice the picture's samples at 64 bits would, and 64 MiB besides;
// each lies within the file.
Verdict tiffVerdict(const Bytes& file) {
    if (!file.has(0, 8)) return Verdict::kWhole;
    const bool little = file.startsWith("II");
    if (!little && !file.startsWith("MM")) return Verdict::kWhole;
    const auto u16 = [&](qint64 pos) -> qint64 { return little ? file.le16(pos) : file.be16(pos); };
    const auto u32 = [&](qint64 pos) -> qint64 { return little ? file.le32(pos) : file.be32(pos); };
    const auto u64 = [&](qint64 pos) -> quint64 {
        const quint64 low = static_cast<quint64>(u32(pos)), high = static_cast<quint64>(u32(pos + 4));
        return little ? high << 32 | low : low << 32 | high;
    };
    const bool big = u16(2) == 43;
    if (!big && u16(2) != 42) return Verdict::kWhole;
    if (big && !file.has(0, 16)) return Verdict::kEndsEarly;
    const quint64 directory = big ? u64(8) : static_cast<quint64>(u32(4));
    const qint64 countBytes = big ? 8 : 2;
    if (directory > quint64(file.size()) || !file.has(qint64(directory), countBytes)) return Verdict::kEndsEarly;
    const quint64 entries = big ? u64(qint64(directory)) : static_cast<quint64>(u16(qint64(directory)));
    const qint64 entryBytes = big ? 20 : 12;
    const qint64 inlineBytes = big ? 8 : 4;
    if (entries > quint64(file.size()) / quint64(entryBytes) || !file.has(qint64(directory) + countBytes, qint64(entries) * entryBytes))
        return Verdict::kEndsEarly;

    static constexpr int kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    quint64 width = 0, height = 0, samples = 1, tagBytes = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const qint64 entry = qint64(directory) + countBytes + qint64(i) * entryBytes;
        const qint64 tag = u16(entry);
        const qint64 type = u16(entry + 2);
        const quint64 count = big ? u64(entry + 4) : static_cast<quint64>(u32(entry + 4));
        const qint64 valueAt = entry + 4 + inlineBytes;
        const int typeBytes = type > 0 && type < qint64(std::size(kTypeBytes)) ? kTypeBytes[type] : 0;
        if (typeBytes == 0) continue;  // a type the reader passes over
        if (count > (quint64{1} << 56) / quint64(typeBytes)) return Verdict::kTooMuch;
        const quint64 bytes = count * quint64(typeBytes);
        const auto value = [&] { return type == 3 ? quint64(u16(valueAt)) : big && type >= 16 ? u64(valueAt) : quint64(u32(valueAt)); };
        if (tag == 256 && count >= 1) width = value();
        if (tag == 257 && count >= 1) height = value();
        if (tag == 277 && count >= 1) samples = qMax<quint64>(value(), 1);
        if (bytes <= quint64(inlineBytes)) continue;
        const quint64 offset = big ? u64(valueAt) : static_cast<quint64>(u32(valueAt));
        if (offset > quint64(file.size()) || bytes > quint64(file.size()) - offset) return Verdict::kEndsEarly;
        tagBytes += bytes;
    }
    const quint64 pixels = width <= quint64(kMaxPicturePixels) && height <= quint64(kMaxPicturePixels) ? width * height : 0;
    if (pixels > quint64(kMaxPicturePixels) || samples > 64) return Verdict::kWhole;  // refused for its size
    return tagBytes > (quint64{64} << 20) + 2 * 8 * pixels * samples ? Verdict::kTooMuch : Verdict::kWhole;
}

// Skips blanks and comments from `pos`; false when the file ends first.
bool skipXpmGap(const Bytes& file, qint64& pos, qint64 most) {
    const qint64 limit = pos + most;
    while (file.has(pos, 1) && pos < limit) {
        if (file.at(pos) == '"') return true;
        ++pos;
    }
    return false;
}

// The text of the C string at pos (its opening quote), at most `most`
// characters; false when it runs past them or the file ends first.
bool readXpmString(const Bytes& file, qint64& pos, qint64 most, QByteArray* text = nullptr) {
    ++pos;
    for (qint64 length = 0; length <= most; ++length, ++pos) {
        if (!file.has(pos, 1)) return false;
        const unsigned c = file.at(pos);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (text) text->append(static_cast<char>(c));
    }
    return false;
}

// The strings that make the picture: its values, its colours and its
// rows, no longer than the values allow, with at most 64 KiB of blanks and
// comments before each. `end` becomes the position after the last row;
// what follows cannot change the picture. A string that runs past its
// length, or more colours than the picture has pixels (and 256 besides),
// hold more than the picture can use, and so does a file without a string
// in its first 64 KiB. Values the reader refuses, or a picture too large to
// open, are left to the reader and the size check, which read no further.
Verdict xpmVerdict(const Bytes& file, qint64& end) {
    constexpr qint64 kMostGap = 64 * 1024;
    constexpr qint64 kMostValues = 1024;
    constexpr qint64 kMostColourSpec = 1024;
    qint64 pos = 0;
    QByteArray values;
    if (!skipXpmGap(file, pos, kMostGap)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
    if (!readXpmString(file, pos, kMostValues, &values)) return Verdict::kTooMuch;
    // Values the reader will refuse, or a picture too large to open: it
    // reads no further than them.
    end = pos;
    const QList<QByteArray> numbers = values.simplified().split(' ');
    if (numbers.size() < 4) return Verdict::kWhole;
    bool ok[4] = {};
    const qint64 width = numbers[0].toLongLong(&ok[0]);
    const qint64 height = numbers[1].toLongLong(&ok[1]);
    const qint64 colours = numbers[2].toLongLong(&ok[2]);
    const qint64 perPixel = numbers[3].toLongLong(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0 ||
        perPixel > 15 || width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
        return Verdict::kWhole;
    if (colours > width * height + 256) return Verdict::kTooMuch;
    for (qint64 i = 0; i < colours + height; ++i) {
        const qint64 most = i < colours ? perPixel + kMostColourSpec : width * perPixel;
        if (!skipXpmGap(file, pos, kMostGap)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
        if (!readXpmString(file, pos, most)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
    }
    end = pos;
    return Verdict::kWhole;
}

// Skips the blanks and comments of a Netpbm header, then reads a number.
bool readPnmNumber(const Bytes& file, qint64& pos, qint64 limit, qint64& number) {
    while (file.has(pos, 1) && pos < limit) {
        const unsigned c = file.at(pos);
        if (c == '#') {
            while (file.has(pos, 1) && pos < limit && file.at(pos) != '\n' && file.at(pos) != '\r') ++pos;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++pos;
        } else {
            break;
        }
    }
    number = 0;
    int digits = 0;
    while (file.has(pos, 1) && pos < limit && file.at(pos) >= '0' && file.at(pos) <= '9' && digits < 10) {
        number = number * 10 + (file.at(pos) - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// The header within 64 KiB, and the samples no longer than they can be:
// the binary ones exactly, the plain ones (digits and blanks) at most four
// times their digits and a blank, and 64 KiB besides. `end` becomes where
// they end; whatever follows cannot belong to the picture.
Verdict pnmVerdict(const Bytes& file, qint64& end) {
    constexpr qint64 kMostHeader = 64 * 1024;
    if (!file.has(0, 2) || file.at(0) != 'P' || file.at(1) < '1' || file.at(1) > '6') return Verdict::kWhole;
    const unsigned kind = file.at(1) - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const bool plain = kind <= 3;
    const qint64 channels = kind == 3 || kind == 6 ? 3 : 1;
    qint64 pos = 2;
    qint64 width = 0, height = 0, maximum = 1;
    const bool header = readPnmNumber(file, pos, kMostHeader, width) && readPnmNumber(file, pos, kMostHeader, height) &&
                        (bitmap || readPnmNumber(file, pos, kMostHeader, maximum));
    if (!header) {
        if (file.has(pos, 1) && pos >= kMostHeader) return Verdict::kTooMuch;
        end = qMin(file.size(), pos + 1);  // the reader stops at what is no number
        return Verdict::kWhole;
    }
    if (width <= 0 || height <= 0 || width > kMaxPicturePixels || height > kMaxPicturePixels ||
        width * height > kMaxPicturePixels || maximum <= 0 || maximum > 65535) {
        end = qMin(file.size(), pos + 1);
        return Verdict::kWhole;
    }
    ++pos;  // the one blank after the header
    const qint64 samples = width * height * channels;
    qint64 raster = 0;
    if (plain) {
        const qint64 digits = bitmap ? 1 : QByteArray::number(maximum).size();
        raster = samples * (digits + 1) * 4 + kMostHeader;
    } else {
        raster = bitmap ? (width + 7) / 8 * height : samples * (maximum > 255 ? 2 : 1);
    }
    end = qMin(file.size(), pos + raster);
    return Verdict::kWhole;
}

Verdict verdictAsChecked(const QByteArray& format, const Bytes& file, qint64& end) {
    if (format == "bmp") return bmpVerdict(file, end);
    if (format == "gif") {
        GifImage image;
        return gifVerdict(file, end, image);
    }
    if (format == "png") return pngVerdict(file);
    if (format == "icns") return icnsVerdict(file);
    if (format == "ico" || format == "cur") return icoVerdict(file, end);
    if (format == "tiff") return tiffVerdict(file);
    if (format == "xpm") return xpmVerdict(file, end);
    if (format == "pbm" || format == "pgm" || format == "ppm") return pnmVerdict(file, end);
    return Verdict::kWhole;
}

}  // namespace

qint64 pictureExtent(const QByteArray& format, QIODevice& data) {
    const Bytes file(data);
    qint64 end = file.size();
    const Verdict verdict = verdictAsChecked(format, file, end);
    if (verdict == Verdict::kEndsEarly || file.shortened()) return kEndsEarly;
    return verdict == Verdict::kTooMuch ? kHoldsTooMuch : end;
}

bool gifDataCoversItsPixels(QIODevice& data, const LoadProgress* progress) {
    const Bytes file(data);
    qint64 end = file.size();
    GifImage image;
    if (gifVerdict(file, end, image) != Verdict::kWhole) return false;  // not the file that was judged
    const bool covered = image.data < 0 || yieldsPixels(file, image.data, image.pixels, progress);
    return covered && !file.shortened();
}

}  // namespace netcost::picture
