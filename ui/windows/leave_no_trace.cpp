// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "leave_no_trace.h"

#include <QSettings>
#include <QtGlobal>

namespace netcost::ui {

namespace {

// A folder that cannot exist, not even for root: the settings of Qt's
// dialogs are neither read from nor written to anywhere.
[[maybe_unused]] constexpr auto kNowhere = "/dev/null/netcost-keeps-no-settings";

}  // namespace

void leaveNoTrace() {
#ifdef Q_OS_UNIX
    // (On Windows Qt's dialogs keep their settings in the registry, which no
    // settings path reaches.)
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QString::fromLatin1(kNowhere));
    // An address that cannot be connected to, so that libdbus does not
    // fall back to launching a bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + kNowhere);
#endif
}

}  // namespace netcost::ui
