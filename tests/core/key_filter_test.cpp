// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/case_name.h"

#include "core/key_filters.h"

namespace netcost {
namespace {

enum class Filter { Edit1, Edit2, Edit3, Edit5 };

// One key press: the filter it goes to, the character typed, the character that must come out and
// the separators in force.
struct KeyCase {
    Filter filter;
    char32_t typed;
    char32_t expected;  // 0: dropped
    Separators separators;
};

// The key goes by reference so that a replacement made by the filter reaches the caller; the
// result tells whether the key is kept. The separators have no effect on Edit3 and Edit5, whose
// filters do not take them.
bool apply(Filter filter, char32_t& key, const Separators& separators) {
    switch (filter) {
        case Filter::Edit1: return Edit1KeyPress(key, separators);
        case Filter::Edit2: return Edit2KeyPress(key, separators);
        case Filter::Edit3: return Edit3KeyPress(key);
        case Filter::Edit5: return Edit5KeyPress(key);
    }
    // Reached only with a value outside the enumerators, as each case returns.
    return false;
}

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, KeepsReplacesOrDrops) {
    const auto& c = GetParam();
    // A copy, because the parameter is const and the filter may overwrite the key.
    char32_t key = c.typed;
    const bool kept = apply(c.filter, key, c.separators);
    // For a dropped key only the result counts; what the filter leaves in the key is not checked.
    if (c.expected == 0) {
        // The cast prints the character's code, readable for control characters such as 8 and 13
        // too.
        EXPECT_FALSE(kept) << static_cast<unsigned>(c.typed);
    } else {
        EXPECT_TRUE(kept) << static_cast<unsigned>(c.typed);
        EXPECT_EQ(key, c.expected);
    }
}

const Separators kComma{};
// The reverse pair, showing that the replacement follows the separators passed in: with it Edit1
// turns ',' into '.', where kComma turns '.' into ','.
const Separators kPoint{U'.', U','};

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(
        KeyCase{Filter::Edit2, U'7', U'7', kComma}, KeyCase{Filter::Edit2, 8, 8, kComma},
        KeyCase{Filter::Edit2, U',', U',', kComma}, KeyCase{Filter::Edit2, U'.', U',', kComma},
        KeyCase{Filter::Edit2, U'a', 0, kComma}, KeyCase{Filter::Edit2, U'-', 0, kComma},
        KeyCase{Filter::Edit2, U' ', 0, kComma}, KeyCase{Filter::Edit2, 13, 0, kComma},
        KeyCase{Filter::Edit2, U'\u0661', 0, kComma}, KeyCase{Filter::Edit1, U'.', U',', kComma},
        KeyCase{Filter::Edit1, U'E', 0, kComma}, KeyCase{Filter::Edit1, U',', U'.', kPoint},
        KeyCase{Filter::Edit2, U'.', U'.', kPoint}, KeyCase{Filter::Edit5, U'5', U'5', kComma},
        KeyCase{Filter::Edit5, 8, 8, kComma}, KeyCase{Filter::Edit5, U'.', 0, kComma},
        KeyCase{Filter::Edit5, U',', 0, kComma}, KeyCase{Filter::Edit5, U'x', 0, kComma},
        KeyCase{Filter::Edit3, U'x', U'x', kComma}, KeyCase{Filter::Edit3, U'.', U'.', kComma},
        KeyCase{Filter::Edit3, 1, 1, kComma}),
                         [](const auto& info) {
                             std::string key = "U";  // appended, not prefixed: GCC 12 warns wrongly on a prefix
                             key += std::to_string(std::uint32_t(info.param.typed));
                             // The code alone would not do as a name: '.' (46) is typed in five
                             // cases, and GoogleTest needs each name in a suite to be unique, so
                             // the index goes in as well.
                             return netcost::test::caseName(info.index, key);
                         });

}  // namespace
}  // namespace netcost
