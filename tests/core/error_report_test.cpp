// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/error_report.h"
#include "core/errors.h"

namespace {

class Recorder : public netcost::ErrorReporter {
public:
    void report(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

struct Case {
    const char* name;
    std::function<void()> handler;
    const char* reported;
};

class ErrorReport : public testing::TestWithParam<Case> {};

// What reaches the box for each kind of failure a handler may end with. A
// want of memory, a thread that could not be started included, is one
// message, whatever the library's own words.
TEST_P(ErrorReport, ReportsOneMessage) {
    Recorder recorder;
    netcost::runReported(recorder, GetParam().handler);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{GetParam().reported});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ErrorReport,
    testing::Values(
        Case{"HandlerError", [] { throw netcost::HandlerError("Division by zero"); }, "Division by zero"},
        Case{"BadAlloc", [] { throw std::bad_alloc(); }, "Out of memory"},
        Case{"ThreadNotStarted",
             [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
             "Out of memory"},
        Case{"OtherSystemError",
             [] { throw std::system_error(std::make_error_code(std::errc::permission_denied), "open"); },
             "open: Permission denied"},
        Case{"OtherException", [] { throw std::runtime_error("odd"); }, "odd"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
