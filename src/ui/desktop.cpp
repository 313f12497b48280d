// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPointer>
#include <QTranslator>

#include <memory>

#include "version.h"

bool LoadToolkitTranslation(const QLocale& locale) {
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
    return true;
}

void SetUpDesktop() {
    LoadToolkitTranslation(QLocale::system());
    // On Wayland the compositor finds the icon and the name through the desktop entry that
    // bears this name; on X11 the window icon is sent as well.
    QGuiApplication::setDesktopFileName(QStringLiteral(FLEXALIA_APP_ID));
    // Every size the program carries, so that each place picks a sharp one. Read as the PNG
    // files they are: a reader left to find the format out tries each file on every image
    // plugin installed first, and loads them all to do so.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}
