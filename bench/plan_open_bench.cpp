// Opening a large plan: the program's loader against a plain QImageReader
// decode of the same file. One measurement per process, so that each has its
// own peak memory:
//   plan_open_bench generate DIR         writes DIR/plan.png and DIR/plan.jpg
//   plan_open_bench open FILE WAY        WAY: loader, reader or baseline
// "open" prints the seconds the decode took and the peak resident memory of
// the process in KiB; "baseline" does everything but the decode.
#include <sys/resource.h>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "picture_loader.h"

namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// A scanned floor plan: walls, rooms with labels, cable runs, a light grain.
QImage planPicture() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QRandomGenerator random(48);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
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
        const QRect r(static_cast<int>(random.bounded(kWidth - 600)), static_cast<int>(random.bounded(kHeight - 400)),
                      200 + static_cast<int>(random.bounded(400)), 150 + static_cast<int>(random.bounded(250)));
        painter.setPen(QPen(QColor(40, 40, 40), 6));
        painter.setBrush(QColor(230 + room % 20, 235, 240 - room % 15));
        painter.drawRect(r);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter, QStringLiteral("Room %1").arg(room));
    }
    for (int run = 0; run < 2000; ++run) {
        painter.setPen(QPen(QColor::fromHsv(run % 360, 200, 180), 2));
        painter.drawLine(static_cast<int>(random.bounded(kWidth)), static_cast<int>(random.bounded(kHeight)),
                         static_cast<int>(random.bounded(kWidth)), static_cast<int>(random.bounded(kHeight)));
    }
    return picture;
}

int generate(const QString& dir) {
    QDir().mkpath(dir);
    const QImage picture = planPicture();
    for (const char* format : {"png", "jpg"}) {
        QImageWriter writer(dir + "/plan." + format, format);
        if (QByteArray(format) == "jpg") writer.setQuality(90);
        if (!writer.write(picture)) {
            std::fprintf(stderr, "cannot write %s: %s\n", format, qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}

long peakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int open(const QString& file, const char* way) {
    const auto start = std::chrono::steady_clock::now();
    QImage picture;
    if (std::strcmp(way, "loader") == 0) {
        picture = netcost::picture::loadPicture(file);
    } else if (std::strcmp(way, "reader") == 0) {
        QImageReader::setAllocationLimit(0);  // Qt's default of 128 MB refuses the plan
        QImageReader reader(file);
        picture = reader.read();
    } else if (std::strcmp(way, "baseline") != 0) {
        std::fprintf(stderr, "unknown way %s\n", way);
        return 2;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (std::strcmp(way, "baseline") != 0 && picture.size() != QSize(kWidth, kHeight)) {
        std::fprintf(stderr, "%s read %dx%d\n", way, picture.width(), picture.height());
        return 1;
    }
    std::printf("%.6f %ld\n", took.count(), peakKibibytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    try {
        if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(QString::fromLocal8Bit(argv[2]));
        if (argc == 4 && std::strcmp(argv[1], "open") == 0) return open(QString::fromLocal8Bit(argv[2]), argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: plan_open_bench generate DIR | open FILE loader|reader|baseline\n");
    return 2;
}
