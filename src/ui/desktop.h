// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the desktop needs to know of the program: Qt's own texts in the learner's language,
// and the icon and desktop file name that task bars and compositors show for its windows.

#include <QLocale>

// Installs Qt's own translation catalogue for `locale` in place of any installed before, so
// that context menus and dialog buttons speak the learner's language. Returns whether a
// catalogue was found; without one Qt's texts stay English, which is no error.
bool LoadToolkitTranslation(const QLocale& locale);

// Qt's catalogue for the learner's locale, the application id as desktop file name and the
// program's icon for every window. Once the application object exists, before any window.
void SetUpDesktop();
