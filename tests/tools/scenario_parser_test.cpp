// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <sstream>

#include "support/case_name.h"
#include "tools/scenario_command.h"
#include "tools/scenario_runner.h"

namespace netcost::scenario {
namespace {

// Feeds scenario text through string streams to runScenario and checks its exit code, its error
// text and the state it prints. One table holds lines that must stop a run; a second table and a
// single test check unescape and escape directly. The last test follows pasted text to what a
// later state prints.
class MalformedLine : public ::testing::TestWithParam<const char*> {};

// The comment and the blank line count too: state is 1, # fine is 2, the blank is 3, so the bad
// line is 4. The last check allows Edit1 at most once, which output from the second state would
// break.
TEST_P(MalformedLine, StopsTheRunWithItsNumber) {
    std::istringstream input(std::string("state\n# fine\n\n") + GetParam() + "\nstate\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScenario(input, out, err), 2);
    EXPECT_EQ(err.str().rfind("scenario: line 4: ", 0), 0u) << err.str();
    EXPECT_EQ(out.str().find("Edit1"), out.str().rfind("Edit1")) << "ran past the bad line";
}

// Several rows lie just past a limit: 55296 is 0xD800, the first surrogate, 1114112 is 0x110000,
// one past the last code point, and 4294967296 is 2 to the 32nd.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLine,
    ::testing::Values("bogus", "paste Edit4 1", "paste Edit2", "type", "key Edit2", "key Edit2 x", "key Edit2 1 2",
                      "key Edit2 55296", "key Edit2 1114112", "click Copper", "click", "click Optic now",
                      "colour 4294967296", "colour -1", "colour 0xG", "down left 0", "down left 0 0 0",
                      "down left  0 0", "down side 0 0", "up left 2147483648 0", "up left 0 -2147483649",
                      "up left 1.5 0", "clear now", "state ", "paste Edit2 \\x", "paste Edit2 \\", "paste Edit2 \\u{}",
                      "paste Edit2 \\u{D800}", "paste Edit2 \\u{110000}", "paste Edit2 \\u{41", "paste Edit2 \xff",
                      "paste Edit2 \xc0\xaf", "Paste Edit2 1"),
                         netcost::test::ByText());

struct EscapeCase {
    const char* escaped;
    Text text;
};

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, ResolveToTheirCharacters) {
    Text text;
    ASSERT_TRUE(unescape(GetParam().escaped, text));
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Escapes,
                         ::testing::Values(EscapeCase{"a\\\\b", U"a\\b"}, EscapeCase{"\\b", U"\b"},
                                           EscapeCase{"\\u{A0}1", U"\u00A01"}, EscapeCase{"\\u{9}", U"\t"},
                                           EscapeCase{"\\u{1F600}", U"\U0001F600"}, EscapeCase{"", U""},
                                           EscapeCase{"Медь 5", U"Медь 5"}),
                         [](const auto& info) { return netcost::test::caseName(info.index, info.param.escaped); });

TEST(Escape, PrintsControlsBackslashAndNoBreakSpace) {
    EXPECT_EQ(escape(U"a\\b\b\t\u007F\u00A0\u00A1ж"), "a\\\\b\\u{8}\\u{9}\\u{7F}\\u{A0}\u00A1ж");
}

// The newline in the searched text pins the space after b: a trimmed paste would not match.
TEST(Scenario, TrailingTextKeepsItsSpaces) {
    std::istringstream input("paste Edit3 a b \nstate\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScenario(input, out, err), 0);
    EXPECT_NE(out.str().find("Edit3: a b \n"), std::string::npos);
}

}  // namespace
}  // namespace netcost::scenario
