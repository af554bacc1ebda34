// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include <QIODevice>

#include "core/errors.h"
#include "picture/bitmap_memory.h"
#include "picture/bitmap_pages_ahead.h"
#include "picture/grey_rows.h"
#include "picture/load_progress.h"
#include "picture/long_jump.h"
#include "picture/picture_messages.h"

namespace netcost::picture {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// After a marker's body is skipped, the next read is small: a file of many
// markers would otherwise be read whole in 64 KiB pieces to find their
// headers.
constexpr std::size_t kReadAfterASkip = 512;

// What may be read (not skipped) before the frame header is known, and on
// top of what the announced picture can take after it: the bytes of a
// picture's compressed data never reach four for each of its samples.
constexpr qint64 kMostHeaderBytes = qint64{64} << 20;
constexpr qint64 kMostBytesPerSample = 4;

// Metadata markers before the picture: real files hold a few dozen.
constexpr int kMostMetadataMarkers = 65536;

// Scans of a progressive picture: encoders write ten or so, and a script
// that gives every coefficient a scan of its own 200; no camera's or
// editor's file comes near this many. Each scan is a pass over all of the
// picture's coefficients: a file of thousands of scans that each add a bit
// would keep the decoder busy for a minute. libjpeg-turbo's own tools
// offer the same bound for the same reason.
constexpr int kMostScans = 500;

struct Errors : jpeg_error_mgr {
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool truncated = false;
    bool overlong = false;     // more bytes or markers than the picture can use
    bool uselessScan = false;  // a scan that adds nothing to what earlier ones gave
    bool cancelled = false;
};

// What is read after the last row in search of the end marker; a file
// that holds no marker in that much is taken as cut, whatever follows.
constexpr qint64 kMostAfterThePixels = qint64{1} << 20;

struct Source : jpeg_source_mgr {
    QIODevice* file = nullptr;
    bool pixelsDone = false;
    qint64 readAfterThePixels = 0;
    qint64 read = 0;
    qint64 mostRead = kMostHeaderBytes;
    std::size_t nextRead = kBufferSize;
    JOCTET buffer[kBufferSize];
};

// The bit planes of each coefficient that the scans so far have given.
struct Progression {
    // For each component and coefficient, the lowest bit given so far; -1
    // while no scan has given it.
    signed char lowestBit[MAX_COMPONENTS][DCTSIZE2];
    int lastScan = 0;
    Progression() { std::memset(lowestBit, -1, sizeof lowestBit); }
};

struct Monitor : jpeg_progress_mgr {
    LoadProgress* load = nullptr;
    Progression progression;
};

}  // namespace

struct JpegReader::State {
    jpeg_decompress_struct info{};
    Errors errors;
    Source source;
    Monitor monitor;
    int metadataMarkers = 0;
    bool exifSeen = false;
    JOCTET exif[65536];  // the first EXIF block, read into memory that is already there
    bool created = false;
    bool headerRead = false;
    bool cmyk = false;
    bool grey = false;
    int orientation = 1;
};

namespace {

using State = JpegReader::State;

[[noreturn]] void fail(j_common_ptr info) {
    auto* errors = static_cast<Errors*>(info->err);
    errors->format_message(info, errors->message);
    NETCOST_LONG_JUMP(errors->jump);
}

// The only warning that is a failure: a scan's data ended before its
// pixels did, and the decoder would paint the rest grey.
void warn(j_common_ptr info, int level) {
    if (level >= 0) return;
    if (info->err->msg_code == JWRN_HIT_MARKER) fail(info);
    ++info->err->num_warnings;
}

void silence(j_common_ptr) {}

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

[[noreturn]] void stop(j_decompress_ptr info, bool Errors::*reason) {
    auto* errors = static_cast<Errors*>(info->err);
    errors->*reason = true;
    NETCOST_LONG_JUMP(errors->jump);
}

boolean fill(j_decompress_ptr info) {
    auto* source = static_cast<Source*>(info->src);
    const qint64 got = source->file->read(reinterpret_cast<char*>(source->buffer), static_cast<qint64>(source->nextRead));
    source->nextRead = kBufferSize;
    if (source->pixelsDone) source->readAfterThePixels += qMax<qint64>(got, 0);
    if (got <= 0 || source->readAfterThePixels > kMostAfterThePixels) stop(info, &Errors::truncated);
    source->read += got;
    if (source->read > source->mostRead) stop(info, &Errors::overlong);
    source->next_input_byte = source->buffer;
    source->bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

// Skipped bytes are passed over in the file, not read: a marker's body
// costs nothing, however long.
void skip(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    auto* source = static_cast<Source*>(info->src);
    const auto left = static_cast<std::size_t>(count);
    if (left <= source->bytes_in_buffer) {
        source->next_input_byte += left;
        source->bytes_in_buffer -= left;
        return;
    }
    const qint64 beyond = static_cast<qint64>(left - source->bytes_in_buffer);
    source->bytes_in_buffer = 0;
    if (!source->file->seek(source->file->pos() + beyond) || source->file->pos() > source->file->size())
        stop(info, &Errors::truncated);
    source->nextRead = kReadAfterASkip;
}

unsigned nextByte(j_decompress_ptr info) {
    if (info->src->bytes_in_buffer == 0) fill(info);
    --info->src->bytes_in_buffer;
    return *info->src->next_input_byte++;
}

// The orientation tag (0x0112) of an EXIF block (after its "Exif\0\0"),
// 1 when it has none.
int exifOrientation(const JOCTET* tiff, std::size_t length) {
    if (length < 8) return 1;
    const bool little = tiff[0] == 'I';
    const auto u16 = [&](std::size_t at) -> unsigned {
        return at + 2 > length ? 0 : little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
    };
    const auto u32 = [&](std::size_t at) -> std::size_t {
        return little ? u16(at) | std::size_t{u16(at + 2)} << 16 : std::size_t{u16(at)} << 16 | u16(at + 2);
    };
    const std::size_t directory = u32(4);
    if (directory >= length) return 1;
    const unsigned entries = u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + 12 * std::size_t{i};
        if (entry + 12 > length) break;
        if (u16(entry) == 0x0112) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

// Every application and comment marker before the picture: only the first
// EXIF block is read, for its orientation; every other body is skipped
// where it lies, never kept.
boolean readMetadataMarker(j_decompress_ptr info) {
    auto& s = *static_cast<State*>(info->client_data);
    if (++s.metadataMarkers > kMostMetadataMarkers) stop(info, &Errors::overlong);
    const unsigned high = nextByte(info);
    const long length = static_cast<long>(high << 8 | nextByte(info)) - 2;
    if (length < 0) stop(info, &Errors::overlong);
    if (info->unread_marker != JPEG_APP0 + 1 || s.exifSeen || length < 14) {
        skip(info, length);
        return TRUE;
    }
    JOCTET signature[6];
    for (JOCTET& byte : signature) byte = static_cast<JOCTET>(nextByte(info));
    if (std::memcmp(signature, "Exif\0\0", 6) != 0) {
        skip(info, length - 6);
        return TRUE;
    }
    const auto tiffLength = static_cast<std::size_t>(length - 6);
    for (std::size_t i = 0; i < tiffLength; ++i) s.exif[i] = static_cast<JOCTET>(nextByte(info));
    s.exifSeen = true;
    s.orientation = exifOrientation(s.exif, tiffLength);
    return TRUE;
}

// Whether the scan now being read gives some bit of some coefficient that
// no earlier scan gave; a scan of a single-scan picture always does.
bool scanAddsSomething(const jpeg_decompress_struct& info, Progression& progression) {
    const int first = info.progressive_mode ? info.Ss : 0;
    const int last = info.progressive_mode ? qMin(info.Se, DCTSIZE2 - 1) : 0;
    const int high = info.progressive_mode ? info.Ah : 0;
    const int low = info.progressive_mode ? info.Al : 0;
    bool adds = false;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const int component = info.cur_comp_info[i]->component_index;
        if (component < 0 || component >= MAX_COMPONENTS) continue;
        for (int k = qMax(first, 0); k <= last; ++k) {
            signed char& lowest = progression.lowestBit[component][k];
            if (high == 0 ? lowest < 0 : lowest == high) {
                lowest = static_cast<signed char>(low);
                adds = true;
            }
        }
    }
    return adds;
}

// Called by the decoder between rows of every pass: the picture's reader
// reports, is stopped, and refuses a scan that adds nothing (a file that
// repeats a scan would otherwise keep the decoder busy for as long as it
// goes on), and a scan beyond the most a picture takes.
void monitorProgress(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* monitor = static_cast<Monitor*>(info->progress);
    if (monitor->load) {
        if (monitor->load->cancelled()) stop(info, &Errors::cancelled);
        const qint64 passes = qMax(monitor->total_passes, 1);
        monitor->load->report(qint64{monitor->completed_passes} * monitor->pass_limit + monitor->pass_counter,
                              passes * qMax(monitor->pass_limit, 1L));
    }
    if (info->input_scan_number != monitor->progression.lastScan) {
        monitor->progression.lastScan = info->input_scan_number;
        if (info->input_scan_number > kMostScans) stop(info, &Errors::overlong);
        if (!scanAddsSomething(*info, monitor->progression)) stop(info, &Errors::uselessScan);
    }
}

bool readHeader(State& s) {
    if (NETCOST_SET_JUMP(s.errors.jump)) return false;
    // The decoder's own readers of JFIF (APP0) and Adobe (APP14) markers
    // stay: they tell the colours.
    for (int app = 1; app < 16; ++app)
        if (app != 14) jpeg_set_marker_processor(&s.info, JPEG_APP0 + app, readMetadataMarker);
    jpeg_set_marker_processor(&s.info, JPEG_COM, readMetadataMarker);
    jpeg_read_header(&s.info, TRUE);
    s.source.mostRead = s.source.read + kMostHeaderBytes +
                        kMostBytesPerSample * qint64{s.info.image_width} * s.info.image_height * s.info.num_components;
    s.cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.grey = s.info.jpeg_color_space == JCS_GRAYSCALE;
    s.info.out_color_space = s.cmyk ? JCS_CMYK : s.grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&s.info);
    return true;
}

bool scale(State& s, int denominator) {
    if (NETCOST_SET_JUMP(s.errors.jump)) return false;
    s.info.scale_num = 1;
    s.info.scale_denom = static_cast<unsigned>(denominator);
    jpeg_calc_output_dimensions(&s.info);
    return true;
}

// Inverted CMYK, as Adobe writes it and Qt reads it, into blue, green, red.
void cmykToColour(uchar* row, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        const unsigned c = row[0], m = row[1], y = row[2], k = row[3];
        row[0] = static_cast<uchar>(k * y / 255);
        row[1] = static_cast<uchar>(k * m / 255);
        row[2] = static_cast<uchar>(k * c / 255);
        row[3] = 255;
    }
}

// The rows a picture turned a quarter (EXIF orientations 5 to 8) is
// decoded in before they are laid into the bitmap as its columns.
constexpr int kBandRows = 16;

void mirrorRow(uchar* row, JDIMENSION width) {
    auto* pixel = reinterpret_cast<quint32*>(row);
    std::reverse(pixel, pixel + width);
}

// Lays `rows` decoded rows, from stored row `first` on, into the bitmap of
// a picture turned a quarter, as the orientation says: 5 transposed, 6
// turned clockwise, 7 transposed across the other diagonal, 8 turned
// counter-clockwise.
void layBandAsColumns(const uchar* band, JDIMENSION first, int rows, JDIMENSION width, JDIMENSION height,
                      int orientation, uchar* bits, qsizetype stride) {
    const bool topDown = orientation == 5 || orientation == 6;     // stored column 0 is the top row
    const bool leftToRight = orientation == 5 || orientation == 8;  // stored row 0 is the left column
    for (JDIMENSION x = 0; x < width; ++x) {
        auto* shownRow = reinterpret_cast<quint32*>(bits + static_cast<qsizetype>(topDown ? x : width - 1 - x) * stride);
        for (int r = 0; r < rows; ++r) {
            const JDIMENSION y = first + static_cast<JDIMENSION>(r);
            const auto* stored = reinterpret_cast<const quint32*>(band + static_cast<qsizetype>(r) * width * 4);
            shownRow[leftToRight ? y : height - 1 - y] = stored[x];
        }
    }
}

// Decodes the rows straight into their place in the bitmap of the picture
// as shown: mirrored and flipped ones where they lie, turned ones through
// a band of a few rows. No second bitmap is needed.
bool readRows(State& s, uchar* bits, qsizetype stride, uchar* band, LoadProgress* progress,
              BitmapPagesAhead* pages) {
    if (NETCOST_SET_JUMP(s.errors.jump)) return false;
    s.monitor.load = progress;
    jpeg_start_decompress(&s.info);
    const JDIMENSION width = s.info.output_width;
    const JDIMENSION height = s.info.output_height;
    const int orientation = s.orientation;
    const bool mirrored = orientation == 2 || orientation == 3;
    const bool flipped = orientation == 3 || orientation == 4;
    while (s.info.output_scanline < height) {
        const JDIMENSION y = s.info.output_scanline;
        JSAMPROW row = orientation >= 5 ? band + static_cast<qsizetype>(y % kBandRows) * width * 4
                                        : bits + static_cast<qsizetype>(flipped ? height - 1 - y : y) * stride;
        if (jpeg_read_scanlines(&s.info, &row, 1) != 1) return false;
        if (s.cmyk) cmykToColour(row, width);
        if (s.grey) spreadGreyRow(row, width);
        if (mirrored) mirrorRow(row, width);
        if (orientation >= 5 && ((y + 1) % kBandRows == 0 || y + 1 == height)) {
            const JDIMENSION first = y - y % kBandRows;
            layBandAsColumns(band, first, static_cast<int>(y + 1 - first), width, height, orientation, bits, stride);
        }
        if (pages) pages->rowsDone(static_cast<int>(y + 1));
    }
    s.source.pixelsDone = true;
    jpeg_finish_decompress(&s.info);
    return true;
}

// Why the decoder stopped, for the error box; a stopped load is no failure.
[[noreturn]] void throwFailure(const State& s) {
    if (s.errors.cancelled) throw LoadCancelled();
    if (s.errors.truncated) throw HandlerError(kCutShort);
    if (s.errors.overlong || s.errors.uselessScan) throw HandlerError(kUndecodable);
    if (s.errors.msg_code == JERR_OUT_OF_MEMORY || s.errors.msg_code == JERR_NO_BACKING_STORE)
        throw HandlerError(kOutOfMemory);
    if (s.errors.msg_code == JWRN_HIT_MARKER) throw HandlerError(s.errors.message);
    throw HandlerError(kUndecodable);
}

}  // namespace

JpegReader::JpegReader(QIODevice& file) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.info.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = fail;
    s.errors.emit_message = warn;
    s.errors.output_message = silence;
    if (NETCOST_SET_JUMP(s.errors.jump)) throw HandlerError(kOutOfMemory);
    jpeg_create_decompress(&s.info);
    s.created = true;
    s.info.client_data = &s;
    s.monitor.progress_monitor = monitorProgress;
    s.info.progress = &s.monitor;
    s.source.file = &file;
    s.source.init_source = startSource;
    s.source.fill_input_buffer = fill;
    s.source.skip_input_data = skip;
    s.source.resync_to_restart = jpeg_resync_to_restart;
    s.source.term_source = endSource;
    s.info.src = &s.source;
}

JpegReader::~JpegReader() {
    if (state_->created) jpeg_destroy_decompress(&state_->info);
}

QSize JpegReader::size() {
    State& s = *state_;
    if (!s.headerRead) {
        char signature[2] = {};
        if (s.source.file->peek(signature, 2) != 2 || signature[0] != '\xFF' || signature[1] != '\xD8')
            throw HandlerError(kUndecodable);
        if (!readHeader(s)) throwFailure(s);
        s.headerRead = true;
    }
    if (s.info.output_width > 0x7FFFFFFF || s.info.output_height > 0x7FFFFFFF) return {};
    const QSize stored(static_cast<int>(s.info.output_width), static_cast<int>(s.info.output_height));
    return s.orientation >= 5 ? stored.transposed() : stored;
}

void JpegReader::scaleDown(int denominator) {
    size();
    if (!scale(*state_, denominator)) throw HandlerError(kUndecodable);
}

QImage JpegReader::read(LoadProgress* progress) {
    State& s = *state_;
    const QSize shown = size();
    if (shown.isEmpty()) throw HandlerError(kUndecodable);
    QImage bitmap = newBitmap(shown);
    if (bitmap.isNull()) throw HandlerError(kOutOfMemory);
    std::vector<uchar> band;
    if (s.orientation >= 5) band.resize(static_cast<std::size_t>(kBandRows) * s.info.output_width * 4);
    {
        // Rows written from the top down; turned or flipped pictures are
        // written all over the bitmap.
        std::optional<BitmapPagesAhead> pages;
        if (s.orientation <= 2) pages.emplace(bitmap);
        if (!readRows(s, bitmap.bits(), bitmap.bytesPerLine(), band.data(), progress, pages ? &*pages : nullptr))
            throwFailure(s);
    }
    return bitmap;
}

}  // namespace netcost::picture
