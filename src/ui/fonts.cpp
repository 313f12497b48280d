// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// Font matching alone may settle on a face that is not fixed-pitch when "Consolas" is missing
// (even the system's "monospace" may resolve to one that does not say it is), so the fallback
// is a face the font database itself knows to be fixed-pitch.
QStringList FixedPitchFamilies() {
    QStringList families{QStringLiteral("Consolas")};
    if (QFontDatabase::hasFamily(families.front()))
        return families;
    const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (QFontDatabase::isFixedPitch(system)) {
        families << system;
        return families;
    }
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family)) {
            families << family;
            break;
        }
    }
    return families;
}

} // namespace

QFont FixedPitchFont(int pixelSize) {
    static const QStringList families = FixedPitchFamilies();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    font.setFixedPitch(true);
    return font;
}
