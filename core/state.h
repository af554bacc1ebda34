// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "core/controls_view.h"

namespace netcost {

// The values the main window keeps beside its controls.
struct ModuleVariables {
    std::int32_t Z = 0;    // x of the last press on the picture
    std::int32_t S = 0;    // y of the last press on the picture
    std::int32_t PPI = 0;  // pixels per inch, set by FormCreate
    double CU = 0;         // price of one metre of copper
    double AL = 0;         // ... of aluminium
    double OP = 0;         // ... of optical fibre
    Colour CL = 0;         // line colour of copper
    Colour CL2 = 0;        // ... of aluminium
    Colour CL3 = 0;        // ... of optical fibre
    double MEMORY = 0;     // total before the segment being added
};

}  // namespace netcost
