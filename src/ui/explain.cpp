// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/explain.h"

#include <QPushButton>
#include <QStringList>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/errorreport.h"
#include "ui/fonts.h"
#include "ui/help.h"

#include "ui_explain.h"

namespace {

QString FromUtf8(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TfExplain::TfExplain(const flexalia::TExplanation& explanation, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfExplain>()) {
    SetLayoutFont(this);
    ui->setupUi(this);
    ui->edExplain->setFont(FixedPitchFont(kLayoutPixelSize));

    QString text;
    for (const std::string& line : flexalia::ExplanationLines(explanation))
        text += FromUtf8(line) + QLatin1Char('\n');
    // Every line was given a newline, so the last one is dropped: "a" and "b" build "a\nb\n" and
    // leave "a\nb". An empty text stays empty.
    text.chop(1);
    ui->edExplain->setPlainText(text);
    ui->edExplain->moveCursor(QTextCursor::Start);

    // One button per section, in the order of the forms; the help window opens at it.
    const std::array<QPushButton*, 3> buttons{ui->btSection1, ui->btSection2, ui->btSection3};
    const std::vector<flexalia::TExplanationSection> sections =
        flexalia::ExplanationSections(explanation);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With two sections the third button is hidden; sections past the third get no button.
        if (i >= sections.size()) {
            buttons[i]->hide();
            continue;
        }
        buttons[i]->setText(FromUtf8(flexalia::ExplanationSectionCaption(sections[i])));
        // The click comes after the constructor has returned, so the handler captures its own copy
        // of the number.
        const std::string number(sections[i].Number);
        connect(buttons[i], &QPushButton::clicked, this, [number] {
            // ShowHelpSection throws when the help file cannot be read; the guard turns that into
            // an error report.
            RunGuarded([&number] {
                if (fHelp != nullptr)
                    fHelp->ShowHelpSection(QString::fromLatin1(flexalia::kGrammarHelpFileName),
                                           number);
            });
        });
    }
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->edExplain->setFocus(Qt::OtherFocusReason);
}

// Defined here because unique_ptr needs the complete Ui::TfExplain to delete it.
TfExplain::~TfExplain() = default;

void ShowExplanation(QWidget* parent, const flexalia::TExplanation& explanation) {
    // On the heap, since open() returns at once while the dialog is still showing.
    auto* window = new TfExplain(explanation, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}
