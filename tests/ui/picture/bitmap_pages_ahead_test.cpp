// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The pages of a large bitmap are made ahead of its decoder, never far
// ahead of it, and never written to: the rows decoded stay as they are,
// whether written by hand or by the readers of large pictures.
#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/bitmap_pages_ahead.h"
#include "picture/picture_loader.h"

using netcost::picture::BitmapPagesAhead;

namespace {

// The bytes of the bitmap that are in memory.
std::size_t residentBytes(const QImage& bitmap) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bitmap.constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(bitmap.constBits()) + static_cast<std::uintptr_t>(bitmap.sizeInBytes());
    std::vector<unsigned char> resident((end - start + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(start), end - start, resident.data()) != 0) qFatal("mincore failed");
    std::size_t pages = 0;
    for (const unsigned char flags : resident) pages += flags & 1;
    return pages * page;
}

// What the kernel makes at a time: a page, or a huge page where the host
// makes them unasked (transparent huge pages "always").
std::size_t grain() {
    std::size_t bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    QFile huge(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
    if (enabled.open(QIODevice::ReadOnly) && enabled.readAll().contains("[always]") && huge.open(QIODevice::ReadOnly))
        bytes = std::max(bytes, static_cast<std::size_t>(huge.readAll().trimmed().toULongLong()));
    return bytes;
}

quint32 rowMark(int y) { return 0xFF000000u | static_cast<quint32>(y) * 2654435761u; }

// A picture whose every pixel differs from its neighbours.
QImage noise(QSize size, QImage::Format format) {
    QImage picture(size, format);
    quint32 value = 12345;
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (qsizetype x = 0; x < picture.bytesPerLine(); ++x) {
            value = value * 1103515245u + 12345u;
            row[x] = static_cast<uchar>(value >> 24);
        }
    }
    return format == QImage::Format_Grayscale8 ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class BitmapPagesAheadTest : public QObject {
    Q_OBJECT

private slots:
    void makesPagesAheadOfTheRowsWithoutWritingThem() {
        QImage bitmap(8192, 8192, QImage::Format_RGB32);  // 256 MiB, not yet in memory
        QVERIFY(!bitmap.isNull());
        const std::size_t rowBytes = static_cast<std::size_t>(bitmap.bytesPerLine());
        constexpr int kDone = 100;
        for (int y = 0; y < kDone; ++y) {
            auto* row = reinterpret_cast<quint32*>(bitmap.scanLine(y));
            std::fill(row, row + bitmap.width(), rowMark(y));
        }
        const std::size_t slack = 2 * grain();
        const std::size_t written = residentBytes(bitmap);
        QVERIFY(written < kDone * rowBytes + slack);
        {
            BitmapPagesAhead pages(bitmap);
            pages.rowsDone(kDone);
            const std::size_t ahead = kDone * rowBytes + BitmapPagesAhead::kMostAhead;
            QTRY_VERIFY_WITH_TIMEOUT(residentBytes(bitmap) + slack >= ahead, 30000);
            QVERIFY2(residentBytes(bitmap) <= ahead + slack, "pages made too far ahead of the rows done");

            pages.rowsDone(bitmap.height());
            QTRY_VERIFY_WITH_TIMEOUT(residentBytes(bitmap) >= static_cast<std::size_t>(bitmap.sizeInBytes()), 30000);
        }
        for (int y = 0; y < kDone; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(bitmap.constScanLine(y));
            QVERIFY(std::all_of(row, row + bitmap.width(), [y](quint32 pixel) { return pixel == rowMark(y); }));
        }
    }

    // Bitmaps of 24 MiB, large enough to have their pages made ahead.
    void largePicturesReadAsWritten_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("colour") << int(QImage::Format_RGB32);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    }

    void largePicturesReadAsWritten() {
        QFETCH(int, format);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage written = noise(QSize(3000, 2000), static_cast<QImage::Format>(format));
        const QString path = dir.filePath(QStringLiteral("large.png"));
        QVERIFY(written.save(path, "PNG", 100));  // stored, not compressed: quick to write
        const QImage read = netcost::picture::loadPicture(path);
        QCOMPARE(read.format(), QImage::Format_RGB32);
        QVERIFY(read == written.convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_GUILESS_MAIN(BitmapPagesAheadTest)
#include "bitmap_pages_ahead_test.moc"
