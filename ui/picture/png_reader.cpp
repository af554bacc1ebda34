// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/png_reader.h"

#include <png.h>

#include <QIODevice>

#include <cstring>
#include <optional>

#include "core/errors.h"
#include "picture/bitmap_memory.h"
#include "picture/bitmap_pages_ahead.h"
#include "picture/grey_rows.h"
#include "picture/load_progress.h"
#include "picture/long_jump.h"
#include "picture/picture_messages.h"

namespace netcost::picture {

struct PngReader::State {
    explicit State(QIODevice& device);
    QIODevice& file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool headerRead = false;
    bool truncated = false;
    bool overlong = false;
    bool outOfMemory = false;
    bool cancelled = false;
    bool rowsComplete = false;  // the last row is in the bitmap; the decoder reads on to the data's end
    LoadProgress* progress = nullptr;
    bool readingRows = false;
    qint64 read = 0;
    qint64 mostRead;  // before the header is known, what chunks before it may take
    qint64 chunks = 0;
    qint64 mostChunks = kMostPngChunks;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    bool alpha = false;
    bool grey = false;  // rows arrive as 8-bit grey
};

namespace {

using State = PngReader::State;

constexpr png_alloc_size_t kMostChunkBytes = 8 << 20;

// What may be read besides twice the announced pixel data: the chunks that
// are skipped, and whatever deflate adds to the pixels it stores. Beyond
// it, the file holds more than its picture can use.
constexpr qint64 kMostBytesBesidesThePixels = qint64{64} << 20;

// Whether the decoder has given the last row and reads only to find where
// the compressed data ends: after the last row of a picture, or of the last
// pass of an interlaced one.
bool pastTheLastRow(png_structp png, const State& state) {
    if (state.passes > 1) return png_get_current_pass_number(png) >= 7;
    return png_get_current_row_number(png) >= state.height;
}

void readData(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<State*>(png_get_io_ptr(png));
    if (state->progress && state->progress->cancelled()) {
        state->cancelled = true;
        png_error(png, "stopped");
    }
    // Whatever data follows the rows (deflate may go on for gigabytes of
    // zeros) is not inflated.
    if (state->readingRows && pastTheLastRow(png, *state)) {
        state->rowsComplete = true;
        png_error(png, "the rows are complete");
    }
    if ((png_get_io_state(png) & PNG_IO_CHUNK_HDR) && ++state->chunks > state->mostChunks) {
        state->overlong = true;
        png_error(png, "more chunks than the picture can use");
    }
    state->read += static_cast<qint64>(length);
    if (state->read > state->mostRead) {
        state->overlong = true;
        png_error(png, "more data than the picture can use");
    }
    if (state->file.read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length)) {
        state->truncated = true;
        png_error(png, "the file is truncated");
    }
}

// libpng requires that its error handler never returns. The search text leaves out the first
// letter, so it matches "Out of memory" and "out of memory" alike.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    // libpng says so in these words when an allocation fails.
    if (message && std::strstr(message, "ut of memory")) static_cast<State*>(png_get_error_ptr(png))->outOfMemory = true;
    png_longjmp(png, 1);
}
[[noreturn]] void jumpBack(std::jmp_buf buffer, int) { NETCOST_LONG_JUMP(buffer); }

// The buffer libpng jumps back to on an error, by jumpBack.
std::jmp_buf& jumpBuffer(png_structp png) { return *png_set_longjmp_fn(png, jumpBack, sizeof(std::jmp_buf)); }
void onWarning(png_structp, png_const_charp) {}

// The functions that call into libpng keep nothing that needs a destructor:
// its errors leave them by longjmp.
bool readHeader(State& s) {
    if (NETCOST_SET_JUMP(jumpBuffer(s.png))) return false;
    png_read_info(s.png, s.info);
    int depth = 0, colour = 0;
    png_get_IHDR(s.png, s.info, &s.width, &s.height, &depth, &colour, nullptr, nullptr, nullptr);
    const qint64 pixelBytes = qint64{s.width} * s.height * png_get_channels(s.png, s.info) * depth / 8;
    s.mostRead = s.read + kMostBytesBesidesThePixels + 2 * (pixelBytes + s.height);
    s.mostChunks = mostPngChunks(pixelBytes + s.height);
    const bool transparentColour = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    if (depth == 16) png_set_scale_16(s.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (transparentColour) png_set_tRNS_to_alpha(s.png);
    s.alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    s.grey = colour == PNG_COLOR_TYPE_GRAY && !s.alpha;
    if (!s.grey) {
        if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
        png_set_bgr(s.png);
        if (!s.alpha) png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    }
    s.passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return png_get_rowbytes(s.png, s.info) == size_t{s.width} * (s.grey ? 1 : 4);
}

// Blue, green, red and alpha laid on white, opaque.
void layOnWhite(uchar* row, png_uint_32 width) {
    for (png_uint_32 x = 0; x < width; ++x, row += 4) {
        const unsigned alpha = row[3];
        if (alpha != 255) {
            // Adding 127 rounds to the nearest: 100 at alpha 128 gives (12800 + 32385 + 127) / 255
            // = 177.
            for (int c = 0; c < 3; ++c) row[c] = static_cast<uchar>((row[c] * alpha + 255 * (255 - alpha) + 127) / 255);
            row[3] = 255;
        }
    }
}

bool readRows(State& s, uchar* bits, qsizetype stride, LoadProgress* progress, BitmapPagesAhead* pages) {
    if (NETCOST_SET_JUMP(jumpBuffer(s.png))) {
        if (!s.rowsComplete || s.cancelled) return false;
        // The decoder was left within its call for the last row, after it
        // gave the row and before it came back.
        uchar* last = bits + static_cast<qsizetype>(s.height - 1) * stride;
        if (s.alpha) layOnWhite(last, s.width);
        if (s.grey) spreadGreyRow(last, s.width);
        return true;
    }
    s.progress = progress;
    s.readingRows = true;
    for (int pass = 0; pass < s.passes; ++pass) {
        for (png_uint_32 y = 0; y < s.height; ++y) {
            if (progress) {
                if (progress->cancelled()) {
                    s.cancelled = true;
                    return false;
                }
                progress->report(qint64{pass} * s.height + y, qint64{s.passes} * s.height);
            }
            uchar* row = bits + static_cast<qsizetype>(y) * stride;
            png_read_row(s.png, row, nullptr);
            if (pass < s.passes - 1) continue;
            if (s.alpha) layOnWhite(row, s.width);
            if (s.grey) spreadGreyRow(row, s.width);
            if (pages) pages->rowsDone(static_cast<int>(y + 1));
        }
    }
    if (progress) progress->report(qint64{s.passes} * s.height, qint64{s.passes} * s.height);
    return true;
}

}  // namespace

PngReader::State::State(QIODevice& device) : file(device), mostRead(kMostBytesBesidesThePixels) {}

PngReader::PngReader(QIODevice& file) : state_(std::make_unique<State>(file)) {
    state_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state_.get(), onError, onWarning);
    if (state_->png) state_->info = png_create_info_struct(state_->png);
    if (!state_->info) throw HandlerError(kOutOfMemory);
    png_set_read_fn(state_->png, state_.get(), readData);
    // Only the chunks that make the pixels are read; the others (texts,
    // profiles, histograms) are skipped, not first allocated at whatever
    // length they claim.
    png_set_keep_unknown_chunks(state_->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    static const png_byte kTransparency[] = "tRNS";
    png_set_keep_unknown_chunks(state_->png, PNG_HANDLE_CHUNK_AS_DEFAULT, kTransparency, 1);
    png_set_chunk_malloc_max(state_->png, kMostChunkBytes);
}

PngReader::~PngReader() { png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr); }

QSize PngReader::size() {
    if (!state_->headerRead) {
        char signature[8] = {};
        if (state_->file.peek(signature, 8) != 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(signature), 0, 8) != 0)
            throw HandlerError(kUndecodable);
        if (!readHeader(*state_)) throwFailure();
        state_->headerRead = true;
    }
    // QSize holds ints. The invalid size returned instead counts as empty, and read refuses it.
    if (state_->width > 0x7FFFFFFF || state_->height > 0x7FFFFFFF) return {};
    return QSize(static_cast<int>(state_->width), static_cast<int>(state_->height));
}

QImage PngReader::read(LoadProgress* progress) {
    const QSize pictureSize = size();
    if (pictureSize.isEmpty()) throw HandlerError(kUndecodable);
    QImage bitmap = newBitmap(pictureSize);
    if (bitmap.isNull()) throw HandlerError(kOutOfMemory);
    {
        // An interlaced picture writes every row in its first pass.
        std::optional<BitmapPagesAhead> pages;
        if (state_->passes == 1) pages.emplace(bitmap);
        if (!readRows(*state_, bitmap.bits(), bitmap.bytesPerLine(), progress, pages ? &*pages : nullptr))
            throwFailure();
    }
    return bitmap;
}

void PngReader::throwFailure() const {
    // Data beyond the limit and a row length that does not match set none of the flags tested
    // here, so they end as undecodable.
    if (state_->cancelled) throw LoadCancelled();
    if (state_->outOfMemory) throw HandlerError(kOutOfMemory);
    throw HandlerError(state_->truncated ? kCutShort : kUndecodable);
}

}  // namespace netcost::picture
