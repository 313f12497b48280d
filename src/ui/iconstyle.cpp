// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iconstyle.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QWidget>

#include <optional>

namespace {

// Stands for one of the base style's standard icons, asked of it the first time the icon is
// drawn, measured or tested; from then on every call goes to that icon.
class TDeferredIconEngine : public QIconEngine {
public:
    TDeferredIconEngine(const QStyle* base, QStyle::StandardPixmap which, const QWidget* widget)
        : Base_(base), Which_(which), Widget_(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!Icon_)
            Icon_ = Base_ ? Base_->standardIcon(Which_, nullptr, Widget_) : QIcon();
        return *Icon_;
    }

    QPointer<const QStyle> Base_;
    QStyle::StandardPixmap Which_;
    QPointer<const QWidget> Widget_;
    std::optional<QIcon> Icon_;
};

// The icons of message boxes and of their buttons, which look the same whatever the widget.
bool IsDialogIcon(QStyle::StandardPixmap which) {
    return (which >= QStyle::SP_MessageBoxInformation && which <= QStyle::SP_MessageBoxQuestion) ||
           (which >= QStyle::SP_DialogOkButton && which <= QStyle::SP_DialogNoButton) ||
           (which >= QStyle::SP_DialogYesToAllButton && which <= QStyle::SP_RestoreDefaultsButton);
}

class TIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton && option == nullptr)
            return QIcon(new TDeferredIconEngine(baseStyle(), which, widget));
        if (option == nullptr && IsDialogIcon(which)) {
            QIcon& icon = DialogIcons_[which];
            if (icon.isNull())
                icon = QProxyStyle::standardIcon(which, option, widget);
            return icon;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    // Made once and shared by every dialog. The base style makes a new icon, with new pixmaps,
    // on every call, and Qt's pixmap cache keeps each one drawn under a key no later icon asks
    // for: some 2 KB more with each message box, up to the cache's limit of 10 MB.
    mutable QHash<StandardPixmap, QIcon> DialogIcons_;
};

} // namespace

QStyle* NewIconStyle(QStyle* base) {
    return new TIconStyle(base);
}

void UseIconStyle() {
    QApplication::setStyle(NewIconStyle(QApplication::style()));
}
