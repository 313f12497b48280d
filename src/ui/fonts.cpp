// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QWidget>

namespace {

// Font matching alone may settle on a face that is not fixed-pitch when "Consolas" is missing
// (even the system's "monospace" may resolve to one that does not say it is), so the fallback
// is a face the font database itself knows to be fixed-pitch. The system's face is looked up in
// `font`, the font as it will be shown, so that the face loaded to find it is the one then drawn.
QStringList FixedPitchFamilies(QFont font) {
    QStringList families{QStringLiteral("Consolas")};
    if (QFontDatabase::hasFamily(families.front()))
        return families;
    font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    const QString system = QFontInfo(font).family();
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

QFont SetLayoutFont(QWidget* form) {
    QFont font = form->font();
    font.setPixelSize(kLayoutPixelSize);
    form->setFont(font);
    return font;
}

QFont FixedPitchFont(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    font.setFixedPitch(true);
    static const QStringList families = FixedPitchFamilies(font);
    font.setFamilies(families);
    return font;
}
