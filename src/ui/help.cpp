// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>

#include <string>
#include <string_view>

#include "error.h"
#include "text/decode.h"
#include "ui/fonts.h"
#include "version.h"

#include "ui_help.h"

TfHelp* fHelp = nullptr;

namespace {

[[noreturn]] void ThrowUnableToOpen(const QString& fileName) {
    throw flexalia::TError("Unable to open file \"" + fileName.toStdString() + "\"");
}

} // namespace

TfHelp::TfHelp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfHelp>()) {
    // A .ui file only knows point sizes; the layout is drawn in pixels. Set before the controls
    // exist, so that each lays out its text once, at the size it shows.
    QFont uiFont = QApplication::font();
    uiFont.setPixelSize(17);
    setFont(uiFont);
    ui->setupUi(this);
    ui->edHelp->setFont(FixedPitchFont(17));

    // Title bar with the system menu and the close box only. Qt::Window keeps it a window of
    // its own even when it is given a parent.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // uic only sizes a top-level form; its place on the screen is set here.
    move(303, 143);
    // Qt ends the event loop when the last window that counts for it closes; this one does
    // not count, so closing the main window ends the program even while help is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(ui->btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);
}

TfHelp::~TfHelp() = default;

void TfHelp::ShowHelpText(const QString& fileName) {
    ui->edHelp->clear();

    // Opening a folder may succeed on some systems and only fail at the first read.
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        ThrowUnableToOpen(fileName);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ThrowUnableToOpen(fileName);
    file.close();

    const std::string text =
        flexalia::DecodeShownText(std::string_view(bytes.constData(), bytes.size()));
    // QString::fromUtf8 would drop a byte-order mark, which the text shows as it stands.
    QStringDecoder toUtf16(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    ui->edHelp->setPlainText(
        toUtf16(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    ui->edHelp->moveCursor(QTextCursor::Start);
    ui->edHelp->verticalScrollBar()->setValue(0);

    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfHelp::btCloseClick() {
    hide();
}

QString ProgramInformationText() {
    return QStringLiteral("Lumitrame.\r\n") +
           QString::fromUtf8("Les terminaisons de l\u2019adjectif.\r\n\r\n") +
           QString::fromUtf8("Version " FLEXALIA_VERSION
                             " \u2014 les d\u00e9veloppeurs de Flexalia, GNU GPL 3+");
}

void ShowProgramInformation(QWidget* parent) {
    QMessageBox::information(parent, QStringLiteral("Info \"Flexalia\""), ProgramInformationText(),
                             QMessageBox::Ok);
}
