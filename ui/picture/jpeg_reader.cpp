#include "jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include <QIODevice>
#include <QTransform>

#include "bitmap_memory.h"
#include "errors.h"
#include "grey_rows.h"
#include "long_jump.h"
#include "picture_messages.h"

namespace netcost::picture {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr qint64 kLeastDecoderAllowance = qint64{64} << 20;

struct Errors : jpeg_error_mgr {
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool truncated = false;
    bool tooLarge = false;
};

// What is read after the last row in search of the end marker; a file
// that holds no marker in that much is taken as cut, whatever follows.
constexpr qint64 kMostAfterThePixels = qint64{1} << 20;

struct Source : jpeg_source_mgr {
    QIODevice* file = nullptr;
    bool pixelsDone = false;
    qint64 readAfterThePixels = 0;
    JOCTET buffer[kBufferSize];
};

}  // namespace

struct JpegReader::State {
    jpeg_decompress_struct info{};
    Errors errors;
    Source source;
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

boolean fill(j_decompress_ptr info) {
    auto* source = static_cast<Source*>(info->src);
    const qint64 got = source->file->read(reinterpret_cast<char*>(source->buffer), kBufferSize);
    if (source->pixelsDone) source->readAfterThePixels += qMax<qint64>(got, 0);
    if (got <= 0 || source->readAfterThePixels > kMostAfterThePixels) {
        auto* errors = static_cast<Errors*>(info->err);
        errors->truncated = true;
        NETCOST_LONG_JUMP(errors->jump);
    }
    source->next_input_byte = source->buffer;
    source->bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void skip(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    auto* source = static_cast<Source*>(info->src);
    auto left = static_cast<std::size_t>(count);
    while (left > source->bytes_in_buffer) {
        left -= source->bytes_in_buffer;
        source->bytes_in_buffer = 0;
        fill(info);
    }
    source->next_input_byte += left;
    source->bytes_in_buffer -= left;
}

// The orientation tag (0x0112) of the first EXIF directory, 1 when there
// is none.
int exifOrientation(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 14) continue;
        const JOCTET* d = marker->data;
        if (std::memcmp(d, "Exif\0\0", 6) != 0) continue;
        const JOCTET* tiff = d + 6;
        const std::size_t length = marker->data_length - 6;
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
    return 1;
}

// What the decoder holds besides the bitmap for a picture of several
// scans: every coefficient of every block.
qint64 coefficientBytes(const jpeg_decompress_struct& info) {
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        const qint64 across = (component.width_in_blocks + component.h_samp_factor - 1) / component.h_samp_factor *
                              component.h_samp_factor;
        const qint64 down = (component.height_in_blocks + component.v_samp_factor - 1) / component.v_samp_factor *
                            component.v_samp_factor;
        bytes += across * down * DCTSIZE2 * qint64{sizeof(JCOEF)};
    }
    return bytes;
}

bool readHeader(State& s) {
    if (NETCOST_SET_JUMP(s.errors.jump)) return false;
    jpeg_save_markers(&s.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&s.info, TRUE);
    s.cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.grey = s.info.jpeg_color_space == JCS_GRAYSCALE;
    s.info.out_color_space = s.cmyk ? JCS_CMYK : s.grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    s.orientation = exifOrientation(s.info);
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

bool readRows(State& s, uchar* bits, qsizetype stride) {
    if (NETCOST_SET_JUMP(s.errors.jump)) return false;
    if (jpeg_has_multiple_scans(&s.info)) {
        const qint64 allowance = qMax(kLeastDecoderAllowance, qint64{stride} * s.info.output_height / 10);
        if (coefficientBytes(s.info) > allowance) {
            s.errors.tooLarge = true;
            return false;
        }
        s.info.mem->max_memory_to_use = static_cast<long>(allowance + (qint64{8} << 20));
    }
    jpeg_start_decompress(&s.info);
    while (s.info.output_scanline < s.info.output_height) {
        JSAMPROW row = bits + static_cast<qsizetype>(s.info.output_scanline) * stride;
        if (jpeg_read_scanlines(&s.info, &row, 1) != 1) return false;
        if (s.cmyk) cmykToColour(row, s.info.output_width);
        if (s.grey) spreadGreyRow(row, s.info.output_width);
    }
    s.source.pixelsDone = true;
    jpeg_finish_decompress(&s.info);
    return true;
}

QImage oriented(QImage picture, int orientation) {
    switch (orientation) {
    case 2: return std::move(picture).mirrored(true, false);
    case 3: return std::move(picture).mirrored(true, true);
    case 4: return std::move(picture).mirrored(false, true);
    case 5: return std::move(picture).mirrored(true, false).transformed(QTransform().rotate(90));
    case 6: return picture.transformed(QTransform().rotate(90));
    case 7: return std::move(picture).mirrored(false, true).transformed(QTransform().rotate(90));
    case 8: return picture.transformed(QTransform().rotate(270));
    default: return picture;
    }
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
        if (!readHeader(s)) throw HandlerError(s.errors.truncated ? kCutShort : kUndecodable);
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

QImage JpegReader::read() {
    State& s = *state_;
    const QSize shown = size();
    if (shown.isEmpty()) throw HandlerError(kUndecodable);
    const QSize stored = s.orientation >= 5 ? shown.transposed() : shown;
    QImage bitmap = newBitmap(stored);
    if (bitmap.isNull()) throw HandlerError(kOutOfMemory);
    if (!readRows(s, bitmap.bits(), bitmap.bytesPerLine())) {
        if (s.errors.truncated) throw HandlerError(kCutShort);
        if (s.errors.tooLarge)
            throw HandlerError(QStringLiteral("Unable to read image data: this progressive JPEG of %1 x %2 pixels would "
                                              "need %3 MB of memory besides its picture to be decoded")
                                   .arg(shown.width())
                                   .arg(shown.height())
                                   .arg(coefficientBytes(s.info) >> 20)
                                   .toStdString());
        if (s.errors.msg_code == JWRN_HIT_MARKER) throw HandlerError(s.errors.message);
        throw HandlerError(kUndecodable);
    }
    QImage picture = oriented(std::move(bitmap), s.orientation);
    if (picture.isNull()) throw HandlerError(kOutOfMemory);
    return picture;
}

}  // namespace netcost::picture
