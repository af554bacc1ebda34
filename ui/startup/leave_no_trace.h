// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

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

// Started without XDG_RUNTIME_DIR (no login manager set it), Qt 6.4 asks for
// the runtime folder while it makes the application object, to learn
// whether it runs in a sandbox, and that question creates
// $TMPDIR/runtime-$USER, which stays after the program. From its making
// until started(), such a question finds no folder and can make none, and
// Qt's warnings about that are dropped; then the environment is as it was.
// Where XDG_RUNTIME_DIR is set, this does nothing. Make it just before the
// application object, after DisplayFailureExit.
class NoRuntimeFolderWhileStarting {
public:
    NoRuntimeFolderWhileStarting();
    ~NoRuntimeFolderWhileStarting() { started(); }
    NoRuntimeFolderWhileStarting(const NoRuntimeFolderWhileStarting&) = delete;
    NoRuntimeFolderWhileStarting& operator=(const NoRuntimeFolderWhileStarting&) = delete;

    // The application object is made.
    void started();

private:
    bool active_ = false;
    bool hadTemporaryFolder_ = false;
    QByteArray temporaryFolder_;
};

}  // namespace netcost::ui
