// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style: the menu bar's extension icon is asked of the platform's style only
// once it is drawn, and is then the platform's own; the icons of message boxes are made once;
// every icon looks as the platform's style draws it.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "ui/iconstyle.h"

namespace {

// The platform's style, counting how often it is asked for the extension icon.
class TCountingStyle : public QProxyStyle {
public:
    explicit TCountingStyle(int& asked)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), Asked_(asked) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton)
            ++Asked_;
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    int& Asked_;
};

QImage Picture(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

} // namespace

class TestIconStyle : public QObject {
    Q_OBJECT

private slots:
    void AsksForTheExtensionIconOnlyOnceItIsUsed() {
        int asked = 0;
        QApplication::setStyle(NewIconStyle(new TCountingStyle(asked)));
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));

        QMenuBar bar;
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension != nullptr);
        QCOMPARE(asked, 0);

        const QIcon expected =
            fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar);
        QVERIFY(!extension->icon().isNull());
        QCOMPARE(asked, 1);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            QCOMPARE(Picture(extension->icon(), mode), Picture(expected, mode));
        QCOMPARE(extension->icon().availableSizes(), expected.availableSizes());
        QCOMPARE(extension->icon().actualSize(QSize(64, 64)), expected.actualSize(QSize(64, 64)));
        QCOMPARE(asked, 1);
    }

    void GivesEveryOtherIconAsThePlatformsStyleDoes() {
        int asked = 0;
        const std::unique_ptr<QStyle> style(NewIconStyle(new TCountingStyle(asked)));
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const auto which : {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical,
                                 QStyle::SP_ToolBarVerticalExtensionButton}) {
            QCOMPARE(Picture(style->standardIcon(which)), Picture(fusion->standardIcon(which)));
        }
    }

    // Every message box has its icon and its buttons' icons drawn from icons made once: with a
    // new icon for each box, each box's pixmaps stayed in Qt's pixmap cache.
    void SharesTheIconsOfEveryMessageBox() {
        const std::unique_ptr<QStyle> style(
            NewIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const auto which : {QStyle::SP_DialogOkButton, QStyle::SP_DialogAbortButton,
                                 QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical}) {
            const QIcon first = style->standardIcon(which);
            const QIcon again = style->standardIcon(which);
            QCOMPARE(again.cacheKey(), first.cacheKey());
            QCOMPARE(again.pixmap(QSize(16, 16)).cacheKey(),
                     first.pixmap(QSize(16, 16)).cacheKey());
            QCOMPARE(Picture(again), Picture(fusion->standardIcon(which)));
        }
    }
};

QTEST_MAIN(TestIconStyle)
#include "tst_iconstyle.moc"
