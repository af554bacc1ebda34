#pragma once

#include <exception>
#include <string>

#include "errors.h"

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
    } catch (const std::exception& error) {
        reporter.report(error.what());
    }
}

}  // namespace netcost
