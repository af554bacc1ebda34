// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QString>

namespace netcost::ui {

// Which piece of a text a screen reader asks for: the one before an offset,
// the one at it, or the one after it.
enum class TextSide { Before, At, After };

// The piece of a one-line text at a boundary (a character, a word from its
// start to the next word's start, a sentence, or the whole line) beside or
// at offset, with its start and end. Every offset from 0 to the text's
// length is answered, the length itself included: there the piece at a
// character is empty and the piece at any longer boundary is the last one.
// An offset outside the text gets an empty piece at -1.
QString textPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                  int* start, int* end);

}  // namespace netcost::ui
