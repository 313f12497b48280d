// SPDX-License-Identifier: GPL-3.0-or-later
// TfHelp, the help window, and the program information box.
#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string_view>

#include "file/helpfile.h"
#include "file/readfile.h"

// The generated form stays out of this header: uic writes it into the build folder of the
// window library only, and the program and the tests include this header from elsewhere.
namespace Ui {
class TfHelp;
}

// The largest help file shown (the core's limit, under the window's name).
using flexalia::kHelpSizeLimit;

// The help window: one read-only text at a time, shown beside the main window without
// blocking it. Closing only hides it, so it keeps its place, its size and its text.
class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget* parent = nullptr);
    ~TfHelp() override;

    // Empties the memo, then reads `fileName` from the working directory, shows its text from
    // the first line and brings the window to the front. A file that cannot be opened (missing,
    // a folder, unreadable) throws flexalia::TError "Unable to open file \"<name>\""; a pipe,
    // a device or a file over kHelpSizeLimit the same message with what is wrong after it; a
    // read that fails at any point "Unable to read file \"<name>\": <the system's message>".
    // Each leaves the memo empty and the window as visible or hidden as it was. `read` stands
    // in for ::read, for tests.
    void ShowHelpText(const QString& fileName, const flexalia::TReadFunction& read = {});
    // The same, then the text scrolled so that section `section` ("1.2") opens the view, with
    // the caret on its heading; a text without that section stays at its first line.
    void ShowHelpSection(const QString& fileName, std::string_view section);

public slots:
    void btCloseClick();

private:
    std::unique_ptr<Ui::TfHelp> ui;
};

extern TfHelp* fHelp;

// The text of the program information box: title, subject and a version-and-credit line.
QString ProgramInformationText();

// The program information box, modal over `parent`, with a single OK button.
void ShowProgramInformation(QWidget* parent);
