// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/font_configuration_prefetch.h"

#if defined(NETCOST_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace netcost::ui {

FontConfigurationPrefetch::FontConfigurationPrefetch() {
#if defined(NETCOST_HAVE_FONTCONFIG)
    thread_ = std::jthread([] { FcInit(); });
#endif
}

}  // namespace netcost::ui
