// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/accessible_text.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace netcost::ui {

namespace {

// Where the pieces of text begin, 0 first and the length last; each
// position lies after the one before it.
QList<int> cuts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    QList<int> positions{0};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    bool wordStarts = false;
    switch (boundary) {
        case QAccessible::CharBoundary:
            break;
        case QAccessible::WordBoundary:
            type = QTextBoundaryFinder::Word;
            wordStarts = true;
            break;
        case QAccessible::SentenceBoundary:
            type = QTextBoundaryFinder::Sentence;
            break;
        default:  // a line, a paragraph or no boundary: the whole of one line
            if (length > 0) positions.append(length);
            return positions;
    }
    QTextBoundaryFinder finder(type, text);
    for (int next = static_cast<int>(finder.toNextBoundary()); next > positions.last() && next < length;
         next = static_cast<int>(finder.toNextBoundary())) {
        // A word runs on to the next word's start, over the blanks between.
        if (!wordStarts || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) positions.append(next);
    }
    if (length > positions.last()) positions.append(length);
    return positions;
}

}  // namespace

QString textPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                  int* start, int* end) {
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length) {
        *start = *end = -1;
        return {};
    }
    const QList<int> positions = cuts(text, boundary);
    const int pieces = static_cast<int>(positions.size()) - 1;
    // The piece that holds offset; at the end, past the last character, the
    // empty piece there for a character and the last piece for the rest.
    int index = 0;
    while (index < pieces && positions[index + 1] <= offset) ++index;
    if (index == pieces && boundary != QAccessible::CharBoundary && pieces > 0) index = pieces - 1;
    if (side == TextSide::Before) --index;
    if (side == TextSide::After) ++index;
    if (index < 0 || index >= pieces) {
        *start = *end = index < 0 ? 0 : length;
        return {};
    }
    *start = positions[index];
    *end = positions[index + 1];
    return text.mid(*start, *end - *start);
}

}  // namespace netcost::ui
