// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <new>
#include <system_error>
#include <string>

#include "core/errors.h"

namespace netcost {

// Where an error that leaves a handler goes: the error box, or a recorder.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const std::string& message) = 0;
};

// Runs one handler; an error leaving it is reported and goes no further.
template <typename Handler>
void runReported(ErrorReporter& reporter, Handler&& handler) {
    try {
        handler();
    } catch (const HandlerError& error) {
        reporter.report(error.message());
    } catch (const std::bad_alloc&) {
        reporter.report(kOutOfMemoryMessage);
    } catch (const std::system_error& error) {
        // A thread that could not be started: no room for its stack.
        if (error.code() == std::errc::resource_unavailable_try_again) reporter.report(kOutOfMemoryMessage);
        else reporter.report(error.what());
    } catch (const std::exception& error) {
        reporter.report(error.what());
    }
}

}  // namespace netcost
