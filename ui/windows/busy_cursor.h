// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// While it lives, the busy cursor shows over the program's windows. Made
// after a dialog has closed and before long work (decoding a picture,
// rendering a print), it first repaints the program's windows, so that what
// the dialog covered is drawn again instead of its frozen image; at its end
// it paints what the work changed and gives the cursor back. Nothing else
// runs meanwhile: no handler is called.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace netcost::ui
