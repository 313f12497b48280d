// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startupstyle.h"

#include <QApplication>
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
    // Nothing is loaded here: the arguments are only kept for the first call of Icon().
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
    // A copy made before the first use asks the base style for itself later; one made after it
    // carries the loaded icon along.
    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

private:
    // The optional tells "not asked yet" from "asked and got an empty icon", so a style without
    // this icon is asked once and not at each paint. If the base style is gone by then, the icon
    // stays empty.
    const QIcon& Icon() {
        if (!Icon_)
            Icon_ = Base_ ? Base_->standardIcon(Which_, nullptr, Widget_) : QIcon();
        return *Icon_;
    }

    // An icon may outlive the style and the widget it was asked for; these pointers turn null when
    // their object is destroyed.
    QPointer<const QStyle> Base_;
    QStyle::StandardPixmap Which_;
    QPointer<const QWidget> Widget_;
    std::optional<QIcon> Icon_;
};

class TStartupStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The option belongs to the caller and may not last until the icon is drawn, so a request
        // that carries one is answered at once.
        if (which == SP_ToolBarHorizontalExtensionButton && option == nullptr)
            return QIcon(new TDeferredIconEngine(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle* NewStartupStyle(QStyle* base) {
    return new TStartupStyle(base);
}

void UseStartupStyle() {
    // The new style becomes the owner of the current one before setStyle replaces it, which keeps
    // its base alive.
    QApplication::setStyle(NewStartupStyle(QApplication::style()));
}
