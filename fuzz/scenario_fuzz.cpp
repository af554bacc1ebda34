// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The scenario driver on any input: every line through the parser, then the
// whole input through the runner and the core behind it. Checks that the
// escapes of a parsed text read back to the text, that a run ends with
// status 0, or 2 and one "scenario: line N: " message, and that the
// transcript is UTF-8 lines without control characters.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/fuzz_check.h"
#include "tools/scenario_command.h"
#include "tools/scenario_runner.h"

namespace {

using netcost::Text;
namespace scenario = netcost::scenario;

void checkEscapes(const Text& text) {
    const std::string escaped = scenario::escape(text);
    for (unsigned char c : escaped) FUZZ_CHECK(c >= 32 && c != 127, escaped);
    Text back;
    FUZZ_CHECK(scenario::unescape(escaped, back), escaped);
    FUZZ_CHECK(back == text, escaped);
}

void checkLine(std::string_view line) {
    const scenario::ParsedLine parsed = scenario::parseLine(line);
    FUZZ_CHECK(parsed.error.empty() || !parsed.command, std::string(line));
    if (!parsed.command) return;
    if (const auto* paste = std::get_if<scenario::Paste>(&*parsed.command)) checkEscapes(paste->text);
    if (const auto* type = std::get_if<scenario::Type>(&*parsed.command)) checkEscapes(type->text);
}

void checkRun(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream transcript, errors;
    const int status = scenario::runScenario(in, transcript, errors);
    const std::string out = transcript.str();
    const std::string why = errors.str();
    FUZZ_CHECK(status == 0 || status == 2, std::to_string(status));
    FUZZ_CHECK(status == 0 ? why.empty() : why.starts_with("scenario: line ") && why.find('\n') == why.size() - 1,
               why);
    FUZZ_CHECK(out.empty() || out.back() == '\n', out);
    for (unsigned char c : out) FUZZ_CHECK(c == '\n' || (c >= 32 && c != 127), out);
    FUZZ_CHECK(netcost::toUtf8(netcost::fromUtf8(out)) == out, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string_view rest = input;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        checkLine(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    checkRun(input);
    return 0;
}
