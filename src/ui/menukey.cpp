// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menukey.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

// Why not the Alt key: the menu bar enters its keyboard mode on the release of Alt pressed
// alone (the style allows it), but with a screen reader running Qt hands every key to the
// reader first, holds it back, and posts a copy of it to the window once the reader has let it
// through. The menu bar watches the keys before they are held back, so it sees Alt pressed and
// released a second time and leaves the mode it had just entered: Alt does nothing under Orca.
// A shortcut is matched as the key arrives, before the screen reader is asked, and an open menu
// takes the keys without any mode of the bar.
//
// While a menu opened this way is up, the focus of the window rests on the menu bar, which a
// screen reader is never told about. Moving from one menu to the next, the bar hands the focus
// back to the window's focused control between closing the one and opening the other; were
// that an answer field or a button, Orca would say it instead of the item of the new menu.

namespace {

class TMenuBarKey : public QObject {
public:
    explicit TMenuBarKey(QMenuBar* bar) : QObject(bar), Bar_(bar) {
        setObjectName(kObjectName);
        auto* key = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
        connect(key, &QShortcut::activated, this, &TMenuBarKey::OpenFirst);
        for (QAction* title : bar->actions()) {
            if (QMenu* menu = title->menu()) {
                menu->installEventFilter(this);
                connect(menu, &QMenu::aboutToHide, this, &TMenuBarKey::Closing,
                        Qt::QueuedConnection);
                for (QAction* item : menu->actions()) {
                    if (item->menu() != nullptr)
                        BackFromSubmenu(menu, item->menu());
                }
            }
        }
    }

    static constexpr const char* kObjectName = "flexaliaMenuBarKey";

    // Opens the menu of `title` with `item` active, or its first item that can be chosen.
    void Open(QAction* title, QAction* item) {
        // In the bar's keyboard mode the focus is on the bar already, and the bar itself
        // knows where to give it back.
        QWidget* focused = Bar_->window()->focusWidget();
        if (focused != Bar_) {
            ByKey_ = true;
            Focused_ = focused;
            Bar_->setFocus(Qt::MenuBarFocusReason);
        }
        QMenu* menu = title->menu();
        Bar_->setActiveAction(title);
        if (item == nullptr || !menu->actions().contains(item) || !item->isEnabled()) {
            item = nullptr;
            for (QAction* candidate : menu->actions()) {
                if (candidate->isVisible() && candidate->isEnabled() && !candidate->isSeparator()) {
                    item = candidate;
                    break;
                }
            }
        }
        if (item != nullptr)
            menu->setActiveAction(item);
    }

protected:
    // Escape in a menu opened with F10 closes it and leaves the bar, as on the desktop; left
    // to itself the menu would hand the keys to the bar, which would keep its first title
    // highlighted until a second Escape. A menu opened by the mouse, or from the keyboard
    // mode Alt gives the bar where the screen reader lets it, keeps Qt's own way.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ByKey_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            static_cast<QMenu*>(watched)->hide();
            return true;
        }
        return false;
    }

private:
    void OpenFirst() {
        const QList<QAction*> titles = Bar_->actions();
        if (titles.isEmpty() || titles.front()->menu() == nullptr)
            return;
        Open(titles.front(), nullptr);
    }

    // Once no menu of the bar is open any more (and not merely one closed for the next), the
    // focus goes back where it was. When the item chosen opened a dialog, that makes the
    // control the one the window gives the focus back to when the dialog closes.
    void Closing() {
        if (!ByKey_ || Bar_->activeAction() != nullptr)
            return;
        ByKey_ = false;
        if (Bar_->window()->focusWidget() != Bar_)
            return;
        if (Focused_ != nullptr)
            Focused_->setFocus(Qt::MenuBarFocusReason);
        else
            Bar_->clearFocus();
        Focused_ = nullptr;
    }

    // Left or Escape in a submenu goes back to its item in the menu, but Qt tells a screen
    // reader nothing of it, which would stay on the submenu's item: once the submenu has
    // closed, the item is reported as having the focus, as Qt reports the items moved to.
    void BackFromSubmenu(QMenu* menu, QMenu* submenu) {
        connect(
            submenu, &QMenu::aboutToHide, this,
            [menu] {
                const int item = menu->actions().indexOf(menu->activeAction());
                if (!menu->isVisible() || item < 0 || !QAccessible::isActive())
                    return;
                QAccessibleEvent focus(menu, QAccessible::Focus);
                focus.setChild(item);
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    }

    QMenuBar* Bar_;
    bool ByKey_ = false; // a menu opened with F10 is up
    QPointer<QWidget> Focused_;
};

} // namespace

void OpenMenuBarWithF10(QMenuBar* bar) {
    new TMenuBarKey(bar);
}

void OpenMenuOnItem(QMenuBar* bar, QAction* item) {
    auto* key = bar->findChild<QObject*>(QString::fromLatin1(TMenuBarKey::kObjectName),
                                         Qt::FindDirectChildrenOnly);
    if (key == nullptr)
        return;
    for (QAction* title : bar->actions()) {
        if (title->menu() != nullptr && title->menu()->actions().contains(item)) {
            static_cast<TMenuBarKey*>(key)->Open(title, item);
            return;
        }
    }
}
