// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

namespace netcost::ui {

// The font of the program's windows. Their fixed layout was made for an
// 8-point sans-serif font on a 96-dpi desktop, 11 pixels high; this is the
// closest installed face at that pixel size, narrowed where needed so that
// the texts fit their places as they did there.
QFont windowFont();

// The own font of the "pixels per inch" text: 11 pixels high, black in the
// palette of its control. Its family, a vertical-writing variant of a
// Unicode Arial, is seldom installed outside its home platform; an Arial-like
// face stands in, and for Cyrillic text the two look the same.
QFont pixelsPerInchFont();

// The font narrowed, if needed, so that text takes at most room pixels.
QFont fitted(QFont font, const QString& text, int room);

}  // namespace netcost::ui
