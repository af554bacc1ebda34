// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Opening a large plan: the program's loader against a plain QImageReader
// decode of the same file; a plan opened over another through File -> Open;
// the open dialog's preview of a large plan. One measurement per process, so
// that each has its own peak memory:
//   plan_open_bench generate DIR     writes the plans below into DIR
//   plan_open_bench open FILE WAY    WAY: loader, plain (plain_decode.h), reader or baseline
//   plan_open_bench reopen FILE      File -> Open of FILE, twice
//   plan_open_bench dialog FILE      File -> Open of FILE through the dialog, in a shown window
//   plan_open_bench preview FILE     the dialog's preview of FILE, chosen in its list
// "open" prints the seconds the decode took and the peak resident memory of
// the process in KiB; "baseline" does everything but the decode. "reopen"
// prints the peak resident memory in KiB before the first Open and after
// the second. "preview" prints the seconds the dialog did not answer.
// The plans: plan.png and plan.jpg, a colour plan of 8000 x 6000; scan.png
// and scan.jpg, a grey scan of 10000 x 10000; deep.png, the colour plan at
// 16 bits a channel; scan.tif and plan.tif, a grey scan and a colour plan
// of 16384 x 16384 in deflate strips of 64 rows, as libtiff writes them.
#include <sys/resource.h>
#include <tiffio.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "bench/plain_decode.h"
#include "controls/open_picture_dialog.h"
#include "controls/picture_view.h"
#include "core/error_report.h"
#include "picture/picture_loader.h"
#include "windows/unit1.h"

namespace {

// A scanned floor plan: walls, rooms with labels, cable runs, a light grain.
QImage planPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QRandomGenerator random(48);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = 245 + static_cast<int>(random.bounded(11));
            line[x] = qRgb(grain, grain, grain - 3);
        }
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    for (int room = 0; room < 400; ++room) {
        const QRect r(static_cast<int>(random.bounded(width - 600)), static_cast<int>(random.bounded(height - 400)),
                      200 + static_cast<int>(random.bounded(400)), 150 + static_cast<int>(random.bounded(250)));
        painter.setPen(QPen(QColor(40, 40, 40), 6));
        painter.setBrush(QColor(230 + room % 20, 235, 240 - room % 15));
        painter.drawRect(r);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter, QStringLiteral("Room %1").arg(room));
    }
    for (int run = 0; run < 2000; ++run) {
        painter.setPen(QPen(QColor::fromHsv(run % 360, 200, 180), 2));
        painter.drawLine(static_cast<int>(random.bounded(width)), static_cast<int>(random.bounded(height)),
                         static_cast<int>(random.bounded(width)), static_cast<int>(random.bounded(height)));
    }
    return picture;
}

bool write(const QImage& picture, const QString& path) {
    QImageWriter writer(path);
    if (path.endsWith(QLatin1String(".jpg"))) writer.setQuality(90);
    if (writer.write(picture)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// A deflate TIFF of the picture's rows, grey when it is Grayscale8, RGB
// otherwise.
bool writeTiff(const QImage& picture, const QString& path) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff) return false;
    const bool grey = picture.format() == QImage::Format_Grayscale8;
    const QImage rows = grey ? picture : picture.convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rows.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rows.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(grey ? 1 : 3));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(64));
    bool written = true;
    for (int y = 0; y < rows.height() && written; ++y)
        written = TIFFWriteScanline(tiff, const_cast<uchar*>(rows.constScanLine(y)), uint32_t(y), 0) >= 0;
    TIFFClose(tiff);
    return written;
}

int generate(const QString& dir) {
    QDir().mkpath(dir);
    {
        const QImage plan = planPicture(8000, 6000);
        if (!write(plan, dir + "/plan.png") || !write(plan, dir + "/plan.jpg") ||
            !write(plan.convertToFormat(QImage::Format_RGBX64), dir + "/deep.png"))
            return 1;
    }
    {
        const QImage scan = planPicture(10000, 10000).convertToFormat(QImage::Format_Grayscale8);
        if (!write(scan, dir + "/scan.png") || !write(scan, dir + "/scan.jpg")) return 1;
    }
    const QImage plan = planPicture(16384, 16384);
    return writeTiff(plan.convertToFormat(QImage::Format_Grayscale8), dir + "/scan.tif") &&
                   writeTiff(plan, dir + "/plan.tif")
               ? 0
               : 1;
}

long peakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int open(const QString& file, const char* way) {
    const QSize size = QImageReader(file).size();
    const auto start = std::chrono::steady_clock::now();
    QImage picture;
    if (std::strcmp(way, "loader") == 0) {
        picture = netcost::picture::loadPicture(file);
    } else if (std::strcmp(way, "plain") == 0) {
        const QSize decoded = plainDecode(file);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (decoded != size) return 1;
        std::printf("%.6f %ld\n", took.count(), peakKibibytes());
        return 0;
    } else if (std::strcmp(way, "reader") == 0) {
        QImageReader::setAllocationLimit(0);  // Qt's default of 128 MB refuses the plan
        QImageReader reader(file);
        picture = reader.read();
    } else if (std::strcmp(way, "baseline") != 0) {
        std::fprintf(stderr, "unknown way %s\n", way);
        return 2;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (std::strcmp(way, "baseline") != 0 && picture.size() != size) {
        std::fprintf(stderr, "%s read %dx%d\n", way, picture.width(), picture.height());
        return 1;
    }
    std::printf("%.6f %ld\n", took.count(), peakKibibytes());
    return 0;
}

struct CountingReporter : netcost::ErrorReporter {
    int errors = 0;
    void report(const std::string& message) override {
        ++errors;
        std::fprintf(stderr, "error: %s\n", message.c_str());
    }
};

// Answers the next open dialog with the file, as a user typing its name.
void answerOpenDialog(const QString& file) {
    QTimer::singleShot(0, [file] {
        auto* dialog = qobject_cast<netcost::ui::OpenPictureDialog*>(QApplication::activeModalWidget());
        if (!dialog) return answerOpenDialog(file);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        dialog->accept();
    });
}

int reopen(const QString& file) {
    CountingReporter reporter;
    TForm1 window(reporter);
    window.show();
    QCoreApplication::processEvents();
    const long before = peakKibibytes();
    for (int time = 0; time < 2; ++time) {
        answerOpenDialog(file);
        window.MenuItem3Click();
        QCoreApplication::processEvents();
    }
    if (reporter.errors != 0 || window.Image1->pictureSize() != QImageReader(file).size()) return 1;
    std::printf("%ld %ld\n", before, peakKibibytes());
    return 0;
}

// File -> Open of FILE in a shown main window: the seconds from the
// dialog's confirmation until the picture is painted.
int dialogOpen(const QString& file) {
    CountingReporter reporter;
    TForm1 window(reporter);
    window.show();
    QCoreApplication::processEvents();
    std::chrono::steady_clock::time_point confirmed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<netcost::ui::OpenPictureDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        confirmed = std::chrono::steady_clock::now();
        dialog->accept();
    });
    window.MenuItem3Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - confirmed;
    if (reporter.errors != 0 || window.Image1->pictureSize() != QImageReader(file).size()) return 1;
    std::printf("%.6f %ld\n", took.count(), peakKibibytes());
    return 0;
}

int preview(const QString& file) {
    netcost::ui::OpenPictureDialog dialog;
    dialog.show();
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    emit dialog.currentChanged(file);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f\n", took.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(QString::fromLocal8Bit(argv[2]));
        if (argc == 4 && std::strcmp(argv[1], "open") == 0) return open(QString::fromLocal8Bit(argv[2]), argv[3]);
        if (argc == 3 && std::strcmp(argv[1], "reopen") == 0) return reopen(QString::fromLocal8Bit(argv[2]));
        if (argc == 3 && std::strcmp(argv[1], "dialog") == 0) return dialogOpen(QString::fromLocal8Bit(argv[2]));
        if (argc == 3 && std::strcmp(argv[1], "preview") == 0) return preview(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: plan_open_bench generate DIR | open FILE loader|reader|baseline | reopen FILE | "
                         "preview FILE\n");
    return 2;
}
