// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// A read on a thread of its own gives back what it ended with, on the
// thread that started it; a LoadThread that goes while its read is held
// stops the read and waits for it.
#include <QtTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "picture/load_thread.h"
#include "support/read_hold.h"

using netcost::picture::LoadCancelled;
using netcost::picture::LoadProgress;
using netcost::picture::LoadThread;

namespace {

// Only so that a failing test ends.
constexpr auto kHoldAtMost = std::chrono::seconds(60);

enum class Ending { kResult, kCancelled, kFailure };

}  // namespace

class LoadThreadTest : public QObject {
    Q_OBJECT

private slots:
    void takesBackWhatTheReadEndedWith_data() {
        QTest::addColumn<int>("ending");
        QTest::newRow("a result") << int(Ending::kResult);
        QTest::newRow("a cancel") << int(Ending::kCancelled);
        QTest::newRow("an exception") << int(Ending::kFailure);
    }

    void takesBackWhatTheReadEndedWith() {
        QFETCH(int, ending);
        std::atomic<bool> ended{false};
        LoadThread<int> reading(
            [ending](LoadProgress& progress) {
                progress.report(1, 4);
                if (ending == int(Ending::kCancelled)) throw LoadCancelled();
                if (ending == int(Ending::kFailure)) throw std::runtime_error("Unable to read image data");
                return 42;
            },
            [&ended] { ended = true; });
        if (ending == int(Ending::kFailure)) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, reading.take());
        } else {
            const std::optional<int> result = reading.take();
            QCOMPARE(result.has_value(), ending == int(Ending::kResult));
            if (result) QCOMPARE(*result, 42);
        }
        QVERIFY(ended);
        QCOMPARE(reading.progress().permille(), 250);
    }

    void cancelStopsTheRead() {
        netcost::test::ReadHold hold;
        LoadThread<bool> reading(
            [&hold](LoadProgress& progress) {
                hold.wait(progress, kHoldAtMost);
                progress.throwIfCancelled();
                return true;
            },
            [] {});
        reading.cancel();
        QVERIFY(reading.progress().cancelled());
        QVERIFY(!reading.take());
    }

    // As when the thread that started it leaves by an exception.
    void goingStopsTheReadAndWaitsForIt() {
        netcost::test::ReadHold hold;
        std::atomic<bool> holding{false};
        std::atomic<bool> stopped{false};
        std::atomic<bool> ended{false};
        {
            LoadThread<bool> reading(
                [&](LoadProgress& progress) {
                    holding = true;
                    hold.wait(progress, kHoldAtMost);
                    stopped = progress.cancelled();
                    return true;
                },
                [&ended] { ended = true; });
            QTRY_VERIFY(holding);
        }
        QVERIFY(stopped);
        QVERIFY(ended);
    }
};

QTEST_GUILESS_MAIN(LoadThreadTest)
#include "load_thread_test.moc"
