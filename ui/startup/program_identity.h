// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace netcost::ui {

// The name of the program's desktop entry (netcost.desktop), by which task
// bars group its windows with the entry.
inline constexpr char kDesktopFileName[] = "netcost";

// The program's icon, from the program's own resources.
QIcon programIcon();

// Gives the program's windows its icon and the desktop entry's name.
void setProgramIdentity();

}  // namespace netcost::ui
