// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/display_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace netcost::ui {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category;  // Qt's category names are static
    QString text;
};

std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// What the window system's part of Qt said about the failure, on one line.
QString reason() {
    for (const HeldMessage& message : held) {
        if (message.category && std::strncmp(message.category, "qt.qpa", 6) == 0) {
            const QString line = message.text.section(QLatin1Char('\n'), 0, 0).trimmed();
            if (!line.isEmpty()) return line;
        }
    }
    return QStringLiteral("no window system could be started");
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, context.category, text});
        return;
    }
    const QByteArray line = "netcost: cannot open a display for its windows (" + reason().toLocal8Bit() + ")\n";
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

DisplayFailureExit::DisplayFailureExit() { previousHandler = qInstallMessageHandler(holdOrFail); }

void DisplayFailureExit::connected() {
    if (!watching_) return;
    watching_ = false;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

}  // namespace netcost::ui
