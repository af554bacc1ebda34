// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// The program keeps no settings, writes no file but the PDF a user prints
// to, and leaves nothing running. Two parts of Qt would do otherwise:
// - the open and print dialogs keep their history, last folder and view in
//   a QtProject settings file in the user's configuration folder, read at
//   the next start; they now keep them in memory for the run only (the
//   dialogs live as long as the main window). On Windows that file is the
//   registry, which this does not reach;
// - started without a session bus, the first D-Bus connection (the screen
//   reader bridge, the desktop theme) has libdbus launch a bus daemon of
//   its own that outlives the program; it now finds no bus.
// Call first in main, before the application object is made.
void leaveNoTrace();

}  // namespace netcost::ui
