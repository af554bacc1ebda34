// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>

#include "core/number_text.h"

namespace netcost::ui {

// The decimal and thousands separators of a locale. A locale that writes no
// thousands separator gets the decimal one in its place, which the float
// reader then does not treat apart.
Separators separatorsOf(const QLocale& locale);

}  // namespace netcost::ui
