/*
 * Allocates a bitmap and, before any pixel is written, advises the Linux kernel about the whole
 * pages inside it.
 */
#include "bitmap_memory.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace netcost::picture {

namespace {

#ifdef Q_OS_LINUX
void preferHugePages(QImage& bitmap) {
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    // The advice needs a page-aligned start, so start rounds up and end down: with 4096-byte
    // pages, 5000 to 20000 becomes 8192 to 16384.
    const auto start = (reinterpret_cast<quintptr>(bitmap.bits()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<quintptr>(bitmap.bits()) + static_cast<quintptr>(bitmap.sizeInBytes())) / page * page;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // a hint: failure is harmless
}
#else
void preferHugePages(QImage&) {}
#endif

}  // namespace

QImage newBitmap(QSize size) {
    QImage bitmap(size, QImage::Format_RGB32);
    if (!bitmap.isNull()) preferHugePages(bitmap);
    return bitmap;
}

}  // namespace netcost::picture
