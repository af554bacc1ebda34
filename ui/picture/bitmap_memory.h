#pragma once

#include <QImage>
#include <QSize>

namespace netcost::picture {

// A new, uninitialised 32-bit bitmap (Format_RGB32) for a decoder to write
// its rows into; null when there is no memory for it. Where the system
// offers it, the bitmap's memory is asked for in huge pages: a 100-megapixel
// bitmap is otherwise taken page fault by page fault, 100 000 of them, which
// costs a third of a grey JPEG's decoding time.
QImage newBitmap(QSize size);

}  // namespace netcost::picture
