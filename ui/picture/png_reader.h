#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QIODevice;

namespace netcost::picture {

// Decodes a PNG file straight into the 32-bit bitmap that lines are drawn
// into: every colour type and depth (grey, palette, 16 bits, alpha,
// interlaced) becomes 8-bit blue-green-red rows written into the bitmap's
// own rows (grey ones as grey, spread where they lie), so nothing of the
// size of the picture is held besides it.
// Transparent parts are laid on white, as on paper. Colours are taken as
// stored, without gamma correction. Reads from the device's current
// position; failures throw HandlerError with the message for the error box.
class PngReader {
public:
    explicit PngReader(QIODevice& file);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // The size the header gives.
    QSize size();
    // The picture, as Format_RGB32; only once.
    QImage read();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace netcost::picture
