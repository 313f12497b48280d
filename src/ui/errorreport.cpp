// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/errorreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

#include <cstdlib>
#include <exception>
#include <utility>

namespace {

TAbortAction& AbortAction() {
    // _Exit: no destructor, no atexit handler and no pending event may run once the learner
    // has chosen to stop rather than risk working on with a damaged state.
    static TAbortAction action = [] { std::_Exit(EXIT_FAILURE); };
    return action;
}

// A box parented to the window in use, so it stays above it; before any window is shown it
// stands alone.
QWidget* ReportParent() {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    return parent;
}

} // namespace

QString ApplicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ErrorReportText(const QString& message) {
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    text += QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Abort to "
                           "kill the program.");
    return text;
}

TAbortAction SetAbortAction(TAbortAction action) {
    return std::exchange(AbortAction(), std::move(action));
}

void ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message),
                    QMessageBox::Ok | QMessageBox::Abort, ReportParent());
    // A message may quote what the learner typed; it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // The text names the buttons, so they keep these names whatever Qt's language.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Abort)->setText(QStringLiteral("Abort"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort)
        AbortAction()();
}

void RunGuarded(const std::function<void()>& handler) noexcept {
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unexpected error");
    }
    try {
        ShowErrorReport(message);
    } catch (...) {
        // Not even the report could be shown: going on blind is not an option.
        std::abort();
    }
}

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
