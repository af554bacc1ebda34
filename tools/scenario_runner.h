// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <istream>
#include <ostream>

namespace netcost::scenario {

// Runs a scenario and writes its transcript. Returns the exit status: 0, or
// 2 after "scenario: line N: WHY" on the error stream for a malformed line.
int runScenario(std::istream& input, std::ostream& transcript, std::ostream& errors);

}  // namespace netcost::scenario
