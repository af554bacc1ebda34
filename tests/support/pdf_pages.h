#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace netcost::test {

// The path as the rasteriser reads it. Under wine the rasteriser is the
// host's own program, which knows nothing of drive letters: wine's kernel32
// turns the Windows path into the host's one.
inline QString rasteriserPath(const QString& path) {
#ifdef Q_OS_WIN
    using UnixFileName = char* (*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr) return path;
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    char* const hostPath = unixFileName(reinterpret_cast<LPCWSTR>(native.utf16()));
    if (hostPath == nullptr) return path;
    const QString result = QString::fromUtf8(hostPath);
    HeapFree(GetProcessHeap(), 0, hostPath);
    return result;
#else
    return path;
#endif
}

// The pages of a PDF file as pixels at dpi, only the part in crop when it
// is given; none when pdftocairo is missing or fails. pdftocairo puts the
// edges of a stretched picture on the exact pixel, where pdftoppm spreads
// them a pixel further right and down.
inline QList<QImage> rasterise(const QString& pdf, int dpi, QRect crop = {}) {
    const QString tool = QStringLiteral(NETCOST_PDFTOCAIRO);
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + QStringLiteral(".page");
    QDir folder(QFileInfo(pdf).path(), QFileInfo(prefix).fileName() + QStringLiteral("-*.png"));
    for (const QString& old : folder.entryList()) folder.remove(old);

    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
    if (crop.isValid()) {
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                  << QStringLiteral("-H") << QString::number(crop.height());
    }
    arguments << rasteriserPath(pdf) << rasteriserPath(prefix);
    QProcess raster;
    raster.start(tool, arguments);
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return {};
    QList<QImage> pages;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

inline bool canRasterise() { return !QStringLiteral(NETCOST_PDFTOCAIRO).isEmpty(); }

}  // namespace netcost::test
