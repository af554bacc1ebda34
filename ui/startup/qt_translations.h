// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>

namespace netcost::ui {

// Loads Qt's own translations for the locale (its "qtbase" catalogue), so
// that Qt's dialogs, context menus and standard buttons speak the user's
// language; the program's own texts are not translated. The catalogue is
// looked for in Qt's translations folder, then in "translations" beside the
// program. False when neither has one for the locale's languages.
bool loadQtTranslations(const QLocale& locale);

}  // namespace netcost::ui
