// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

QFont FixedPitchFont(int pixelSize) {
    QFont font(QStringLiteral("Consolas"));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    font.setFixedPitch(true);
    return font;
}
