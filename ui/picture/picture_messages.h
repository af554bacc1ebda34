// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::picture {

// Messages for the error box that more than one reader gives.
inline constexpr const char* kCutShort = "Unable to read image data: the file is truncated";
inline constexpr const char* kUndecodable = "Unable to read image data";
inline constexpr const char* kOutOfMemory = "Out of memory";

}  // namespace netcost::picture
