#include "program_identity.h"

#include <QApplication>

namespace netcost::ui {

QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/netcost/icons/netcost-%1.png").arg(side), QSize(side, side));
    return icon;
}

void setProgramIdentity() {
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopFileName));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace netcost::ui
