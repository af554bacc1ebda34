// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Reading files built to run a reader past its picture (the tests' own, from
// hostile_pictures.h), and real pictures of 100 megapixels that a reader
// must still open: one read per process, so that each has its own peak
// memory.
//   hostile_pictures_bench generate DIR       writes the files into DIR
//   hostile_pictures_bench list               names them: file, megabytes its picture needs, what it is
//   hostile_pictures_bench open FILE WAY      WAY: loader, reader, check or baseline
// "open" prints the seconds the read took, the peak resident memory of the
// process in KiB and the answer ("picture WxH" or the error's message);
// "reader" decodes with a plain QImageReader, "check" only opens the file
// for reading (its checks before decoding), "baseline" does everything but
// the read. The long files are sparse: gigabytes of holes, nothing on disk.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/errors.h"
#include "picture/picture_loader.h"
#include "picture/picture_reader.h"
#include "support/hostile_pictures.h"

namespace {

using netcost::test::encoded;
using netcost::test::SparseFile;

// The kernel's high-water mark, which never falls again when memory is freed; Linux counts it in
// KiB, so it needs no conversion.
long peakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A scan's texture: every scan of a progressive file carries data.
QImage noisy(int width, int height, QImage::Format format) {
    QImage picture(width, height, format);
    QRandomGenerator random(18);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        for (qsizetype x = 0; x < picture.bytesPerLine(); ++x)
            line[x] = static_cast<uchar>((((x / 4) * 3 + y / 3) & 255) ^ (random.generate() & 15));
    }
    return picture;
}

// Every hostile picture of the tests' table, and real pictures of 100
// megapixels that a reader must still open.
void generate(const QString& folder) {
    QDir().mkpath(folder);
    const auto path = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    for (const netcost::test::HostilePicture& picture : netcost::test::hostilePictures()) picture.make(path(picture.name));
    SparseFile(path("progressive-10000.jpg")).put(encoded(noisy(10000, 10000, QImage::Format_RGB32), "jpeg", true, 85));
    const QImage grey = noisy(10000, 10000, QImage::Format_Grayscale8);
    SparseFile(path("scan.gif")).put(netcost::test::greyGif(grey.width(), grey.height(), 8, [&](int x, int y) {
        return grey.constScanLine(y)[x];
    }));
}

// The table, one picture a line: file, megabytes its picture needs, what it is.
void list() {
    for (const netcost::test::HostilePicture& picture : netcost::test::hostilePictures())
        std::printf("%s\t%ld\t%s\n", picture.name, picture.needMegabytes, picture.what);
}

int open(const char* file, const char* way) {
    const QString path = QString::fromLocal8Bit(file);
    const auto start = std::chrono::steady_clock::now();
    // Stays as it is for "baseline", which matches no branch below.
    QByteArray answer = "baseline";
    if (std::strcmp(way, "loader") == 0) {
        try {
            const QImage picture = netcost::picture::loadPicture(path);
            answer = "picture " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
        } catch (const netcost::HandlerError& error) {
            // A refusal is a result like a picture: its message is printed and the exit code stays
            // 0.
            answer = error.what();
        }
    } else if (std::strcmp(way, "check") == 0) {
        try {
            netcost::picture::PictureReader reader(path);
            answer = "checked";
        } catch (const netcost::HandlerError& error) {
            answer = error.what();
        }
    } else if (std::strcmp(way, "reader") == 0) {
        // 0 lifts Qt's limit on a picture's memory; 10000 x 10000 at 4 bytes a pixel needs 400 MB.
        QImageReader::setAllocationLimit(0);
        QImageReader reader(path);
        const QImage picture = reader.read();
        answer = picture.isNull() ? reader.errorString().toUtf8()
                                  : "picture " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f %ld %s\n", took.count(), peakKibibytes(), answer.constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) {
        generate(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        list();
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "open") == 0) return open(argv[2], argv[3]);
    std::fprintf(stderr, "usage: hostile_pictures_bench generate DIR | list | open FILE loader|reader|check|baseline\n");
    return 2;
}
