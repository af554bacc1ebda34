#include "program_identity.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>

namespace netcost::ui {

// Each rendering is read as the PNG it is: a reader left to guess would load
// every image-format plugin to ask it, which doubles the time to the first
// frame.
QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        QImageReader png(QStringLiteral(":/netcost/icons/netcost-%1.png").arg(side), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

void setProgramIdentity() {
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopFileName));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace netcost::ui
