// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/displaycheck.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

QtMessageHandler PreviousHandler = nullptr;
QString ProgramName;

// The platform's messages, held back until it is known whether it came up.
struct THeld {
    QtMsgType Type;
    QString File, Function, Category, Message;
    int Line;
};
QList<THeld>& Held() {
    static QList<THeld> held;
    return held;
}

void PassOn(const THeld& held) {
    const QByteArray file = held.File.toUtf8(), function = held.Function.toUtf8(),
                     category = held.Category.toUtf8();
    const QMessageLogContext context(file.constData(), held.Line, function.constData(),
                                     category.constData());
    if (PreviousHandler != nullptr)
        PreviousHandler(held.Type, context, held.Message);
    else
        std::fprintf(stderr, "%s\n", held.Message.toLocal8Bit().constData());
}

void CheckDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    THeld held{type,
               QString::fromUtf8(context.file),
               QString::fromUtf8(context.function),
               QString::fromUtf8(context.category),
               message,
               context.line};
    const bool platform =
        context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    if (platform && type != QtFatalMsg) {
        Held().push_back(std::move(held));
        return;
    }
    if (type != QtFatalMsg || Held().isEmpty()) {
        PassOn(held);
        return;
    }
    // The platform failed. Where the display is the cause, say so in one line; any other
    // cause keeps Qt's own account of it.
    bool unreachable = false;
    for (const THeld& earlier : Held())
        unreachable = unreachable || earlier.Message.contains(QLatin1String("connect to display"));
    if (!unreachable) {
        for (const THeld& earlier : std::exchange(Held(), {}))
            PassOn(earlier);
        PassOn(held);
        return;
    }
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    // Only the X11 platform reports "could not connect to display", so DISPLAY is the one
    // that counts.
    const QString line =
        display.isEmpty()
            ? ProgramName + QStringLiteral(": no display to open a window on (DISPLAY is not set).")
            : ProgramName +
                  QStringLiteral(": cannot open a window on the display \"%1\".").arg(display);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void BeginDisplayCheck(const char* programPath) {
    ProgramName = QFileInfo(QString::fromLocal8Bit(programPath)).completeBaseName();
    Held().clear();
    PreviousHandler = qInstallMessageHandler(CheckDisplay);
}

void EndDisplayCheck() {
    qInstallMessageHandler(PreviousHandler);
    // The platform came up: what it had to say is said now.
    for (const THeld& held : std::exchange(Held(), {}))
        PassOn(held);
}
