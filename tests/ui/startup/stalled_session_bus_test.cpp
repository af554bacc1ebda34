// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "startup/stalled_session_bus.h"

using netcost::ui::askSessionBus;
using netcost::ui::SessionBusState;

namespace {

// A local socket that takes connections into its queue and reads nothing
// from them, as a stopped bus daemon does; with answer, a thread accepts
// each and answers the handshake as a bus does.
class FakeBus {
public:
    FakeBus(const std::string& name, bool abstract, bool answer) : path_(abstract ? std::string() : name) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const socklen_t length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + name.size());
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 4) != 0)
            qFatal("cannot listen on %s", name.c_str());
        if (answer) answering_ = std::thread([fd = fd_] {
            for (int client; (client = ::accept(fd, nullptr, nullptr)) >= 0; ::close(client)) {
                char asked[16];
                if (::recv(client, asked, sizeof asked, 0) > 0) {
                    static constexpr char kAnswer[] = "REJECTED EXTERNAL\r\n";
                    (void)::send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
                }
            }
        });
    }
    ~FakeBus() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (answering_.joinable()) answering_.join();
        if (!path_.empty()) ::unlink(path_.c_str());
    }

private:
    std::string path_;
    int fd_ = -1;
    std::thread answering_;
};

}  // namespace

class StalledSessionBusTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    // "@" stands for the test's own folder; an abstract socket's name is
    // that path too. A bus that answers is given all the time it may need,
    // a silent one a second.
    void states_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("state");
        QTest::newRow("a bus that answers") << "unix:path=@/answering,guid=0123" << 60 << int(SessionBusState::Answers);
        QTest::newRow("an abstract socket") << "unix:abstract=@/abstract" << 60 << int(SessionBusState::Answers);
        QTest::newRow("an escaped path") << "unix:path=@/answer%69ng" << 60 << int(SessionBusState::Answers);
        QTest::newRow("a stopped bus") << "unix:path=@/silent" << 1 << int(SessionBusState::Silent);
        QTest::newRow("the next entry after a missing one") << "unix:path=@/missing;unix:path=@/silent" << 1
                                                            << int(SessionBusState::Silent);
        QTest::newRow("no bus there") << "unix:path=@/missing" << 60 << int(SessionBusState::Unreachable);
        QTest::newRow("not a local socket") << "tcp:host=localhost,port=1" << 60 << int(SessionBusState::Unchecked);
    }
    void states() {
        QFETCH(QString, address);
        QFETCH(int, seconds);
        QFETCH(int, state);
        const std::string folder = folder_.path().toStdString();
        const FakeBus answering(folder + "/answering", false, true);
        const FakeBus silent(folder + "/silent", false, false);
        const FakeBus abstract(folder + "/abstract", true, true);
        std::string asked = address.toStdString();
        for (std::size_t at; (at = asked.find('@')) != std::string::npos;) asked.replace(at, 1, folder);
        QCOMPARE(int(askSessionBus(asked, std::chrono::seconds(seconds))), state);
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(StalledSessionBusTest)
#include "stalled_session_bus_test.moc"
