// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>

#include <string>
#include <utility>
#include <vector>

#include "explanation/helpsection.h"
#include "file/helpfile.h"
#include "text/decode.h"
#include "ui/fonts.h"

#include "ui_help.h"

TfHelp* fHelp = nullptr;

namespace {

// Qt wraps a word wider than the memo anywhere, but finding where takes time that grows with
// the square of the word's length: some 20 s for one word of a megabyte. A text with a word
// longer than this is wrapped anywhere at once, which is as fast as text with blanks.
constexpr qsizetype kLongestWordWrapped = 10000;

bool HasEndlessWord(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWordWrapped)
            return true;
    }
    return false;
}

// Qt takes a top-level widget that is neither a main window nor a dialog for a filler, a
// piece of some window, which a screen reader does not announce as it comes up. The help
// window is a window: announced by its title as it is brought to the front.
QAccessibleInterface* HelpWindowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TfHelp"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TfHelp::TfHelp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfHelp>()) {
    SetLayoutFont(this);
    ui->setupUi(this);
    ui->edHelp->setFont(FixedPitchFont(kLayoutPixelSize));
    static const bool accessible = [] {
        QAccessible::installFactory(HelpWindowAccessible);
        return true;
    }();
    (void)accessible;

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

void TfHelp::ShowHelpText(const QString& fileName, const flexalia::TReadFunction& read) {
    ui->edHelp->clear();
    const std::string bytes = flexalia::ReadHelpFile(fileName.toStdString(), read);
    const std::string text = flexalia::DecodeShownText(bytes);
    // QString::fromUtf8 would drop a byte-order mark, which the text shows as it stands.
    QStringDecoder toUtf16(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString shown = toUtf16(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    ui->edHelp->setWordWrapMode(HasEndlessWord(shown) ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui->edHelp->setPlainText(shown);
    ui->edHelp->moveCursor(QTextCursor::Start);
    ui->edHelp->verticalScrollBar()->setValue(0);

    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The text has the focus, though Tab does not stop there: the arrow and page keys then
    // move through it, and a screen reader reads it from the top, whole on its say-all.
    ui->edHelp->setFocus(Qt::OtherFocusReason);
}

void TfHelp::ShowHelpSection(const QString& fileName, std::string_view section) {
    ShowHelpText(fileName);
    QTextDocument* document = ui->edHelp->document();
    std::vector<std::string> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    const std::optional<std::size_t> line = flexalia::HelpSectionLine(lines, section);
    if (!line)
        return;
    // Scrolled down to the end first, the view then comes back up only as far as the heading,
    // which so stands at its top.
    ui->edHelp->moveCursor(QTextCursor::End);
    ui->edHelp->setTextCursor(QTextCursor(document->findBlockByNumber(static_cast<int>(*line))));
    ui->edHelp->ensureCursorVisible();
}

void TfHelp::btCloseClick() {
    hide();
}

QString ProgramInformationText() {
    return QString::fromStdString(flexalia::ProgramInformationText());
}

void ShowProgramInformation(QWidget* parent) {
    QMessageBox::information(parent, QString::fromUtf8(flexalia::kProgramInformationCaption),
                             ProgramInformationText(), QMessageBox::Ok);
}
