// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/stalled_session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/select.h>
#include <sys/uio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace netcost::ui {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kAnswerTime{5000};

#ifdef Q_OS_UNIX

// A value of an address with its %XX escapes undone.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescaped(const std::string& value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            plain += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The local socket of one entry of an address ("unix:path=..." or
// "unix:abstract=..."); none for other kinds.
std::optional<SocketAddress> localSocket(const std::string& entry) {
    const std::string prefix = "unix:";
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::size_t at = prefix.size();
    while (at < entry.size()) {
        const std::size_t comma = std::min(entry.find(',', at), entry.size());
        const std::string pair = entry.substr(at, comma - at);
        at = comma + 1;
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = pair.substr(0, equals);
        if (key != "path" && key != "abstract") continue;
        const std::string value = unescaped(pair.substr(equals + 1));
        SocketAddress socket;
        socket.address.sun_family = AF_UNIX;
        const std::size_t first = key == "abstract" ? 1 : 0;  // an abstract name begins with a zero byte
        if (first + value.size() >= sizeof socket.address.sun_path) return std::nullopt;
        std::memcpy(socket.address.sun_path + first, value.data(), value.size());
        socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + first + value.size() +
                                               (key == "path" ? 1 : 0));
        return socket;
    }
    return std::nullopt;
}

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket can be written to (or read from), up to the
// deadline: 1 when it can, 0 when the time ran out, -1 on an error.
int waitFor(int fd, bool write, Clock::time_point deadline) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    const int left = millisecondsLeft(deadline);
    timeval timeout{left / 1000, (left % 1000) * 1000};
    return ::select(fd + 1, write ? nullptr : &set, write ? &set : nullptr, nullptr, &timeout);
}

// One read of what the peer sent, up to size bytes.
ssize_t receive(int fd, char* buffer, std::size_t size) {
    iovec part{buffer, size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    return ::recvmsg(fd, &message, 0);
}

SessionBusState askSocket(const SocketAddress& where, Clock::time_point deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return SessionBusState::Unreachable;
    if (fd >= FD_SETSIZE) {
        ::close(fd);
        return SessionBusState::Unchecked;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    // A daemon that accepts no one fills its queue of connections; then a
    // connection is refused for now, not for good.
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&where.address), where.length) == 0) break;
        if (errno == EINPROGRESS) {
            if (waitFor(fd, true, deadline) <= 0) return SessionBusState::Silent;
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) return SessionBusState::Unreachable;
            break;
        }
        if (errno != EAGAIN && errno != EINTR) return SessionBusState::Unreachable;
        if (millisecondsLeft(deadline) == 0) return SessionBusState::Silent;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // The handshake begins with a zero byte; asked for its ways of
    // authentication, a bus lists them at once.
    static constexpr char kAsk[] = {'\0', 'A', 'U', 'T', 'H', '\r', '\n'};
#ifdef MSG_NOSIGNAL
    constexpr int kNoSignal = MSG_NOSIGNAL;  // a peer gone is an error, not a signal
#else
    constexpr int kNoSignal = 0;
#endif
    if (::send(fd, kAsk, sizeof kAsk, kNoSignal) != static_cast<ssize_t>(sizeof kAsk))
        return SessionBusState::Unreachable;
    for (;;) {
        const int ready = waitFor(fd, false, deadline);
        if (ready == 0) return SessionBusState::Silent;
        if (ready < 0) {
            if (errno == EINTR) continue;
            return SessionBusState::Unreachable;
        }
        char answer[64];
        const ssize_t got = receive(fd, answer, sizeof answer);
        if (got > 0) return SessionBusState::Answers;
        if (got == 0) return SessionBusState::Unreachable;  // it hung up without a word
        if (errno != EINTR && errno != EAGAIN) return SessionBusState::Unreachable;
    }
}

#endif

}  // namespace

SessionBusState askSessionBus(const std::string& address, std::chrono::milliseconds within) {
#ifdef Q_OS_UNIX
    // The entries are tried in turn, as a client does, until one connects.
    const Clock::time_point deadline = Clock::now() + within;
    std::size_t at = 0;
    while (at <= address.size()) {
        const std::size_t end = std::min(address.find(';', at), address.size());
        const std::string entry = address.substr(at, end - at);
        at = end + 1;
        if (entry.empty()) continue;
        const std::optional<SocketAddress> socket = localSocket(entry);
        if (!socket) return SessionBusState::Unchecked;
        const SessionBusState state = askSocket(*socket, deadline);
        if (state != SessionBusState::Unreachable) return state;
    }
    return SessionBusState::Unreachable;
#else
    (void)address;
    (void)within;
    return SessionBusState::Unchecked;
#endif
}

void startWithoutASilentSessionBus() {
#ifdef Q_OS_UNIX
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty() || askSessionBus(address.toStdString(), kAnswerTime) != SessionBusState::Silent) return;
    // An address that cannot be connected to: every part of the toolkit
    // that looks for the bus finds none at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/netcost-session-bus-did-not-answer");
    // Whole literals, each written as it stands: a message put together
    // with + is stored in pieces that overlap in the program's bytes.
    const std::string seconds =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kAnswerTime).count());
    std::fputs("netcost: the session bus did not answer within ", stderr);
    std::fputs(seconds.c_str(), stderr);
    std::fputs(" s; starting without accessibility (a screen reader cannot read the program)\n", stderr);
    std::fflush(stderr);
#endif
}

}  // namespace netcost::ui
