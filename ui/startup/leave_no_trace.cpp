// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/leave_no_trace.h"

#include <QSettings>
#include <QString>
#include <QtGlobal>

namespace netcost::ui {

namespace {

// A folder that cannot exist, not even for root: the settings of Qt's
// dialogs are neither read from nor written to anywhere, nor is a runtime
// folder made there.
[[maybe_unused]] constexpr auto kNowhere = "/dev/null/netcost-keeps-no-settings";

QtMessageHandler handlerBeforeStart = nullptr;

[[maybe_unused]] void dropRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("QStandardPaths: "))) return;
    if (handlerBeforeStart) handlerBeforeStart(type, context, text);
}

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

NoRuntimeFolderWhileStarting::NoRuntimeFolderWhileStarting() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    active_ = true;
    hadTemporaryFolder_ = qEnvironmentVariableIsSet("TMPDIR");
    temporaryFolder_ = qgetenv("TMPDIR");
    // Qt tries XDG_RUNTIME_DIR, then "runtime-USER" in the temporary folder;
    // under /dev/null neither can be made.
    qputenv("XDG_RUNTIME_DIR", kNowhere);
    qputenv("TMPDIR", "/dev/null");
    handlerBeforeStart = qInstallMessageHandler(dropRuntimeFolderWarnings);
#endif
}

void NoRuntimeFolderWhileStarting::started() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(handlerBeforeStart);
    handlerBeforeStart = nullptr;
    qunsetenv("XDG_RUNTIME_DIR");
    if (hadTemporaryFolder_)
        qputenv("TMPDIR", temporaryFolder_);
    else
        qunsetenv("TMPDIR");
}

}  // namespace netcost::ui
