// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <string>

namespace netcost::ui {

// What the session bus at a D-Bus address does when asked to begin its
// handshake: it answers, it says nothing within the time given (a bus
// daemon that is stopped, or too busy to serve anyone), or it cannot be
// reached (none there: the connection fails at once). An address of a kind
// that is not asked (not a local socket) is left unchecked.
enum class SessionBusState { Answers, Silent, Unreachable, Unchecked };

SessionBusState askSessionBus(const std::string& address, std::chrono::milliseconds within);

// The toolkit's screen reader bridge waits for the session bus without a
// time limit: when the bus of DBUS_SESSION_BUS_ADDRESS is silent, the
// program starts without it, and so without accessibility, and says so in
// one line on standard error. Call in main before the application object
// is made.
void startWithoutASilentSessionBus();

}  // namespace netcost::ui
