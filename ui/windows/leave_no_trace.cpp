#include "leave_no_trace.h"

#include <QSettings>
#include <QtGlobal>

namespace netcost::ui {

namespace {

// A folder that cannot exist, not even for root: the settings of Qt's
// dialogs are neither read from nor written to anywhere. (On Windows the
// native settings are the registry, which this does not reach.)
constexpr auto kNowhere = "/dev/null/netcost-keeps-no-settings";

}  // namespace

void leaveNoTrace() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QString::fromLatin1(kNowhere));
#ifdef Q_OS_UNIX
    // An address that cannot be connected to, so that libdbus does not
    // fall back to launching a bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + kNowhere);
#endif
}

}  // namespace netcost::ui
