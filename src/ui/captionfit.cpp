// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/captionfit.h"

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace {

// The least room a caption leaves before the control to its right.
constexpr int kCaptionClearance = 6;

// The room a label has up to the nearest control to its right on the same row, less the
// clearance; unbounded without one.
int CaptionRoom(const QLabel* label) {
    int room = QWIDGETSIZE_MAX;
    const QRect box = label->geometry();
    for (const QObject* child : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other == label || other->isWindow())
            continue;
        const QRect rect = other->geometry();
        if (rect.left() >= box.left() && rect.top() <= box.bottom() && rect.bottom() >= box.top())
            room = qMin(room, rect.left() - box.left() - kCaptionClearance);
    }
    return room;
}

} // namespace

void FitCaption(QLabel* label) {
    QFont font = label->font();
    // A new caption starts again from the face's own width.
    if (font.stretch() != QFont::AnyStretch) {
        font.setStretch(QFont::AnyStretch);
        label->setFont(font);
    }
    const int room = CaptionRoom(label);
    const int natural = label->sizeHint().width();
    if (natural > room) {
        for (int stretch = 100 * room / natural; stretch >= QFont::UltraCondensed; --stretch) {
            font.setStretch(stretch);
            label->setFont(font);
            if (label->sizeHint().width() <= room)
                break;
        }
    }
    label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
}

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    FitCaption(label);
}
