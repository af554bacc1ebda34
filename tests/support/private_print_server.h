// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <sys/prctl.h>

namespace netcost::test {

// A CUPS server of the test's own: its configuration, spool and logs in a
// folder of its own, listening only on a local socket there, started and
// stopped by the test. Its queues send what they print to /dev/null;
// "accepting" takes jobs, "rejecting" refuses them with the reason
// kRejectReason. The program reaches it through CUPS_SERVER (socket()).
class PrivatePrintServer {
public:
    static constexpr const char* kRejectReason = "out of paper for this test";

    PrivatePrintServer() {
        for (const char* folder : {"spool", "tmp", "state", "cache", "log"}) QDir(dir_.path()).mkpath(folder);
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\n"
                                                           "Browsing No\n"
                                                           "WebInterface No\n"
                                                           "DefaultAuthType None\n"
                                                           "LogLevel warn\n"
                                                           "DirtyCleanInterval 0\n"
                                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                           "  </Limit>\n</Policy>\n")
                                                .arg(socket()));
        write(QStringLiteral("cups-files.conf"), QStringLiteral("ServerRoot %1\n"
                                                                "RequestRoot %1/spool\n"
                                                                "TempDir %1/tmp\n"
                                                                "StateDir %1/state\n"
                                                                "CacheDir %1/cache\n"
                                                                "ErrorLog %1/log/error_log\n"
                                                                "AccessLog %1/log/access_log\n"
                                                                "PageLog %1/log/page_log\n"
                                                                "FileDevice Yes\n"
                                                                "Sandboxing Relaxed\n"
                                                                "SystemGroup root\n")
                                                     .arg(dir_.path()));
    }

    ~PrivatePrintServer() { stop(); }

    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    QString errorLog() const { return dir_.filePath(QStringLiteral("log/error_log")); }

    // Starts the server, waits until it answers, and sets up both queues.
    // False, with the reason in why(), when it does not come up.
    bool start() {
        daemon_ = std::make_unique<QProcess>();
        daemon_->setProcessChannelMode(QProcess::ForwardedChannels);
        // A test that dies takes its server with it.
        daemon_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_->start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"),
                                                 dir_.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                                                 dir_.filePath(QStringLiteral("cups-files.conf"))});
        if (!daemon_->waitForStarted(120000)) return fail(QStringLiteral("cupsd did not start: ") + daemon_->errorString());
        const bool up = QTest::qWaitFor(
            [this] { return daemon_->state() != QProcess::Running || answers(); },
            120000);
        if (!up || daemon_->state() != QProcess::Running) return fail(QStringLiteral("cupsd did not come up; see ") + errorLog());
        for (const QString& queue : {QStringLiteral("accepting"), QStringLiteral("rejecting")})
            if (!client(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                                    QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw")}))
                return fail(QStringLiteral("lpadmin could not make ") + queue + QStringLiteral(": ") + why_);
        if (!client(QStringLiteral("cupsreject"),
                    {QStringLiteral("-r"), QString::fromLatin1(kRejectReason), QStringLiteral("rejecting")}))
            return fail(QStringLiteral("cupsreject: ") + why_);
        return true;
    }

    // Ends the server and waits until it has gone.
    void stop() {
        if (!daemon_ || daemon_->state() == QProcess::NotRunning) return;
        daemon_->terminate();
        if (!daemon_->waitForFinished(120000)) {
            daemon_->kill();
            daemon_->waitForFinished(120000);
        }
    }

    // The jobs the queue was given, done or not: one line each.
    QStringList jobs(const QString& queue) {
        if (!client(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}))
            return {QStringLiteral("lpstat failed: ") + why_};
        return output_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString why() const { return why_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> daemon_;
    QString why_;
    QString output_;

    void write(const QString& name, const QString& text) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) qFatal("cannot write the print server's configuration");
    }

    bool fail(const QString& why) {
        why_ = why;
        return false;
    }

    // lpstat ends with 0 whether the server answers or not; what it says
    // tells.
    bool answers() {
        return client(QStringLiteral("lpstat"), {QStringLiteral("-r")}) &&
               output_.trimmed() == QLatin1String("scheduler is running");
    }

    // Runs one of CUPS's client programs against this server.
    bool client(const QString& program, QStringList arguments) {
        QProcess process;
        arguments.prepend(socket());
        arguments.prepend(QStringLiteral("-h"));
        process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            why_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
            return false;
        }
        output_ = QString::fromLocal8Bit(process.readAllStandardOutput());
        return true;
    }
};

}  // namespace netcost::test
