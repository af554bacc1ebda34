// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace netcost::test {

#ifdef Q_OS_WIN
// wine's kernel32 turns a Windows path into the host's one; not on Windows.
inline char* (*wineUnixFileName())(LPCWSTR) {
    return reinterpret_cast<char* (*)(LPCWSTR)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}
#endif

// The path as the rasteriser reads it. Under wine the rasteriser is the
// host's own program, which knows nothing of drive letters.
inline QString rasteriserPath(const QString& path) {
#ifdef Q_OS_WIN
    const auto unixFileName = wineUnixFileName();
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

// Only a hung rasteriser takes this long: a page takes it seconds on a
// busy two-core machine.
inline constexpr int kRasteriserBoundMs = 120'000;

// Runs the rasteriser and tells whether it succeeded. Under wine a host
// program starts detached (wine gives back no process to wait for), so a
// host shell runs it and then writes its exit status into a file, which
// appears whole (it is renamed into place).
inline bool runRasteriser(const QString& tool, const QStringList& arguments, [[maybe_unused]] const QString& prefix) {
#ifdef Q_OS_WIN
    if (wineUnixFileName() != nullptr) {
        const QString done = prefix + QStringLiteral(".done");
        QFile::remove(done);
        const QString script = QStringLiteral("done=$1; shift; \"$@\"; echo $? >\"$done.new\" && mv \"$done.new\" \"$done\"");
        if (!QProcess::startDetached(QStringLiteral("Z:/bin/sh"),
                                     QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"),
                                                 rasteriserPath(done), tool} + arguments))
            return false;
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(done); }, kRasteriserBoundMs)) return false;
        QFile status(done);
        return status.open(QIODevice::ReadOnly) && status.readAll().trimmed() == "0";
    }
#endif
    QProcess raster;
    raster.start(tool, arguments);
    return raster.waitForFinished(kRasteriserBoundMs) && raster.exitStatus() == QProcess::NormalExit && raster.exitCode() == 0;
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
    if (!runRasteriser(tool, arguments, prefix)) return {};
    QList<QImage> pages;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

inline bool canRasterise() { return !QStringLiteral(NETCOST_PDFTOCAIRO).isEmpty(); }

}  // namespace netcost::test
