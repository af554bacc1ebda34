// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "core/error_report.h"

namespace netcost::test {

// Stands in for the error box: keeps each message and returns, as OK would.
class RecordingReporter : public ErrorReporter {
public:
    void report(const std::string& message) override { messages << QString::fromStdString(message); }
    QStringList messages;
};

}  // namespace netcost::test
