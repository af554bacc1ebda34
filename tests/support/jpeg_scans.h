// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace netcost::test {

// A progressive JPEG of the picture in which every bit of every coefficient
// of every component comes in a scan of its own: 11 bit planes of the DC
// and of each of the 63 AC coefficients, for three components, make 2112
// scans, each of which adds to what the earlier ones gave. Qt writes only
// the standard progression; this one is coded with libjpeg's own scan
// script.
inline QByteArray jpegWithEveryBitInAScan(const QImage& picture) {
    constexpr int kLowestFirstBit = 10;  // the most libjpeg allows for 8-bit samples
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // a failure here ends the test's process, loudly
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> scans;
    const auto bitPlanes = [&](int component, int first, int last) {
        scans.push_back({1, {component}, first, last, 0, kLowestFirstBit});
        for (int bit = kLowestFirstBit - 1; bit >= 0; --bit) scans.push_back({1, {component}, first, last, bit + 1, bit});
    };
    for (int component = 0; component < 3; ++component) bitPlanes(component, 0, 0);
    for (int component = 0; component < 3; ++component)
        for (int k = 1; k < DCTSIZE2; ++k) bitPlanes(component, k, k);
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray file(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    std::free(bytes);
    return file;
}

}  // namespace netcost::test
