// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost {

// The C library's correctly rounded reader of a decimal text such as
// "12345e-67", with the C locale's rules whatever locale the process runs in.
// The text is NUL-terminated ASCII and holds no decimal point, so no locale's
// point can change its reading.
long double cLocaleStrtold(const char* ascii);

}  // namespace netcost
