// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QSettings>
#include <QString>

namespace netcost::test {

// Qt's file dialog keeps its folder, its history and its columns in the
// user's settings and brings them back in the next dialog, of this test or
// of any other program: a test starts from none and leaves none.
inline void keepNoSettings() {
    const QString nowhere = QStringLiteral("/dev/null/netcost-tests-keep-no-settings");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

}  // namespace netcost::test
