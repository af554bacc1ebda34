// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include "picture/formats/file_bytes.h"

namespace netcost::picture {

// The check of each format that bounds a file by its picture, one file each:
// given a file that starts with the format's signature, whether it holds the
// picture its headers announce, and no more than that picture can use. `end`
// starts as the file's size; a check that knows where the shown picture ends
// sets it there, and a reader is given no byte beyond it.
using FormatCheck = Verdict (*)(const FileBytes& file, qint64& end);

Verdict bmpVerdict(const FileBytes& file, qint64& end);
Verdict gifVerdict(const FileBytes& file, qint64& end);
Verdict pngVerdict(const FileBytes& file, qint64& end);
Verdict icnsVerdict(const FileBytes& file, qint64& end);
Verdict icoVerdict(const FileBytes& file, qint64& end);
Verdict tiffVerdict(const FileBytes& file, qint64& end);
Verdict xpmVerdict(const FileBytes& file, qint64& end);
Verdict pnmVerdict(const FileBytes& file, qint64& end);

}  // namespace netcost::picture
