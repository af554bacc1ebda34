// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>

#include <QtGlobal>

#include <memory>

class QIODevice;

namespace netcost::picture {

class LoadProgress;

// Decodes a PNG file straight into the 32-bit bitmap that lines are drawn
// into: every colour type and depth (grey, palette, 16 bits, alpha,
// interlaced) becomes 8-bit blue-green-red rows written into the bitmap's
// own rows (grey ones as grey, spread where they lie), so nothing of the
// size of the picture is held besides it.
// Transparent parts are laid on white, as on paper. Colours are taken as
// stored, without gamma correction. Reads from the device's current
// position; failures throw HandlerError with the message for the error box.
// A file is read no further than twice its announced pixel data and 64 MiB
// besides, and its compressed data no further than its last row: what lies
// beyond cannot belong to the picture.
// The chunks a PNG file may hold up to the end of its pixels: a few dozen
// besides the data in real files, and the data in pieces of at least 256
// bytes. Beyond them, the file holds more than its picture can use.
inline constexpr qint64 kMostPngChunks = 65536;
inline qint64 mostPngChunks(qint64 pixelData) { return kMostPngChunks + pixelData / 256; }

class PngReader {
public:
    explicit PngReader(QIODevice& file);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // The size the header gives.
    QSize size();
    // The picture, as Format_RGB32; only once. With a progress, reports
    // rows to it and throws LoadCancelled, between rows, once it is
    // cancelled.
    QImage read(LoadProgress* progress = nullptr);

    struct State;

private:
    [[noreturn]] void throwFailure() const;

    std::unique_ptr<State> state_;
};

}  // namespace netcost::picture
