// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "bench/plain_decode.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

QSize plainJpeg(std::FILE* file) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // a broken plan ends the bench, loudly
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, because jpeg_read_header puts its own default colour space
    // here, and before jpeg_start_decompress, which fixes the output format.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // Four bytes a pixel: a plan 8000 wide has rows of 32000 bytes, and 6000 of them take
    // 192,000,000.
    const std::size_t stride = std::size_t{info.output_width} * 4;
    auto* bits = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    // jpeg_read_scanlines advances output_scanline itself, which both ends the loop and places the
    // next row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bits + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const QSize size(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    jpeg_destroy_decompress(&info);
    // The pixels are dropped unread; the peak memory the caller reports still includes them.
    std::free(bits);
    return size;
}

QSize plainPng(std::FILE* file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    // These settings bring palette, grey and 16-bit pictures alike to 8-bit blue, green, red and a
    // fourth byte; the filler goes in only where the picture has no alpha.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Right only after png_read_update_info, which recomputes the row size for the settings above.
    const std::size_t stride = png_get_rowbytes(png, info);
    auto* bits = static_cast<unsigned char*>(std::malloc(stride * height));
    // png_read_image wants a pointer to every row at once, as an interlaced picture is filled in
    // over several passes.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = bits + stride * y;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(bits);
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// libtiff's own way to 32-bit pixels, as its tools read a picture whole.
QSize plainTiff(const char* path) {
    TIFF* tiff = TIFFOpen(path, "r");
    if (!tiff) return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // Widened before multiplying: 32768 x 32768 x 4 is 2^32, which would wrap to 0 in 32 bits.
    auto* bits = static_cast<uint32_t*>(std::malloc(std::size_t{width} * height * 4));
    // The last argument stops at the first decoding error, which then gives an invalid size.
    const bool read = TIFFReadRGBAImageOriented(tiff, width, height, bits, ORIENTATION_TOPLEFT, 1) != 0;
    TIFFClose(tiff);
    std::free(bits);
    return read ? QSize(static_cast<int>(width), static_cast<int>(height)) : QSize();
}

}  // namespace

// The name's ending, case included, picks the library; whatever is neither .tif nor .png goes to
// libjpeg.
QSize plainDecode(const QString& file) {
    if (file.endsWith(QLatin1String(".tif"))) return plainTiff(file.toLocal8Bit().constData());
    std::FILE* in = std::fopen(file.toLocal8Bit().constData(), "rb");
    if (!in) return {};
    const QSize size = file.endsWith(QLatin1String(".png")) ? plainPng(in) : plainJpeg(in);
    std::fclose(in);
    return size;
}
