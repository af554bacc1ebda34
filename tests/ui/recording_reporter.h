#pragma once

#include <QString>
#include <QStringList>

#include "error_report.h"

// Stands in for the error box: keeps each message and returns, as OK would.
struct RecordingReporter : netcost::ErrorReporter {
    QStringList messages;
    void report(const std::string& message) override { messages << QString::fromStdString(message); }
};
