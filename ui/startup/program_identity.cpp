// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/program_identity.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace netcost::ui {

// Built from the raw renderings (icons/render), without an image reader:
// the first use of a reader scans the image-format plugins, which costs the
// first frame several milliseconds.
QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        const QByteArray rgba =
            QResource(QStringLiteral(":/netcost/icons/netcost-%1.rgba").arg(side)).uncompressedData();
        if (rgba.size() != qsizetype{side} * side * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(rgba.constData()), side, side, side * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

void setProgramIdentity() {
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopFileName));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace netcost::ui
