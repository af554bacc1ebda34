// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "core/c_locale_strtold.h"

#include <cstdlib>

#if defined(__MINGW32__)

// MinGW-w64 has no _strtold_l; its own reader is correctly rounded to the
// x87 extended format, and the text has no point for a locale to change.
long double netcost::cLocaleStrtold(const char* ascii) { return __mingw_strtold(ascii, nullptr); }

#elif defined(__unix__) || defined(__APPLE__)

#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

long double netcost::cLocaleStrtold(const char* ascii) { return strtold_l(ascii, nullptr, cLocale()); }

#else
#error "no correctly rounded long double reader known for this platform"
#endif
