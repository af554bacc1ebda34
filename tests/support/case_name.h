// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace netcost::test {

// The name of a case of a parameterised table: its place in the table and
// its text in letters, digits and underscores, the same in every build, so
// that `ctest -R` can pick it.
inline std::string caseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    if (!text.empty()) name += '_';
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name;
}

// For a table of texts, or of cases that hold their text in `text`.
struct ByText {
    template <typename Info>
    std::string operator()(const Info& info) const {
        if constexpr (std::is_convertible_v<decltype(info.param), std::string_view>)
            return caseName(info.index, info.param);
        else
            return caseName(info.index, info.param.text);
    }
};

}  // namespace netcost::test
