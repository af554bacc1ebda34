// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace netcost::picture {

// Opens a file for reading only when it is a regular file: a named pipe, a
// socket, a device (directly or through links) or a folder gives null, and
// so does a file that cannot be opened. Opening never waits, not even for
// the writer of a pipe: it is done without blocking and the kind of file is
// checked on what was opened, not on the name, so a name swapped meanwhile
// cannot slip a device in. The file is read through the QFile returned,
// which owns it; it is read, never mapped, so a file shortened meanwhile
// reads short instead of raising a signal.
std::unique_ptr<QFile> openRegularFile(const QString& path);

// Whether two open files are one file on disk: a second open of a name may
// meet another file, put there under that name meanwhile.
bool sameFile(const QFile& one, const QFile& other);

}  // namespace netcost::picture
