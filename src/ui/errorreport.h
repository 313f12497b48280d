// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide error report.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The application-wide error report: an error box captioned with the application title, the
// message, and a choice between going on (OK, also Escape and the close box) and ending the
// program at once (Abort). A message too long to be read in a box is shortened in its middle,
// with an ellipsis for what is left out, so that the box and its buttons fit on the screen.
void ShowErrorReport(const QString& message);

// The report's text for a message: a full stop is added unless there is one, then the two
// instructions.
QString ErrorReportText(const QString& message);

// The caption of the report: the executable's file name without its extension.
QString ApplicationTitle();

// What Abort does. By default the process ends at once with a non-zero status, without
// running any more of the program's code; tests replace it to observe the choice. Returns
// the previous action.
using TAbortAction = std::function<void()>;
TAbortAction SetAbortAction(TAbortAction action);

// Runs one event handler so that no exception ever reaches Qt's event loop: whatever escapes
// it is shown in the error report, after which the handler is over and the program goes on
// with the state the handler left (unless the learner chose Abort).
void RunGuarded(const std::function<void()>& handler) noexcept;

// The program's own modal messages: a caption, a text shown as it stands, an icon and OK.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text);
