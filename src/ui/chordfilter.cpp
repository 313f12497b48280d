// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chordfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

// QLineEdit inserts the text of any key it has no binding for unless Ctrl alone is held, so
// Alt+E types "e", and so does Super+E (Meta to Qt). The edit is given the same key without
// its text instead: its bindings depend on the key and the modifiers only, so they all still
// match, and nothing is typed.
class TChordFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) ||
            key->text().isEmpty())
            return false;
        QKeyEvent silent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                         key->isAutoRepeat(), key->count(), key->device());
        QCoreApplication::sendEvent(watched, &silent);
        key->setAccepted(silent.isAccepted());
        return true;
    }
};

} // namespace

void KeepChordsFromTyping(QLineEdit* edit) {
    edit->installEventFilter(new TChordFilter(edit));
}
