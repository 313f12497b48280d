// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/announce.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>
#include <QString>
#include <QWidget>

// A screen reader speaks a change of the control that has the focus, or a window or dialog
// that comes up; a text written into another control is not spoken. Qt 6.4 passes a new name
// or description to the accessibility bus without its text, which Orca 43 then cannot speak
// either. What Orca speaks on its own, wherever the focus is, is a notification that shows:
// this is one, an object of the window that only the accessibility bus sees, shown each time
// it has something to say.

namespace {

class TAnnouncement : public QObject {
public:
    using QObject::QObject;
    QString Text;
};

class TAnnouncementAccessible : public QAccessibleObject {
public:
    explicit TAnnouncementAccessible(TAnnouncement* announcement)
        : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<TAnnouncement*>(object())->Text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* AnnouncementFactory(const QString&, QObject* object) {
    if (auto* announcement = dynamic_cast<TAnnouncement*>(object))
        return new TAnnouncementAccessible(announcement);
    return nullptr;
}

} // namespace

void Announce(QWidget* window, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementFactory);
        return true;
    }();
    (void)installed;
    TAnnouncement* announcement = nullptr;
    for (QObject* child : window->children()) {
        announcement = dynamic_cast<TAnnouncement*>(child);
        if (announcement != nullptr)
            break;
    }
    if (announcement == nullptr)
        announcement = new TAnnouncement(window);
    announcement->Text = text;
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
