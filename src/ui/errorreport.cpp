// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/errorreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QStringList>

#include <cstdlib>
#include <exception>
#include <utility>

#include "error.h"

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

// How wide one word of a message may be, and how long the whole message, in average characters
// of the box's face. A word wider than the box would be cut at its edge, since the box wraps
// only between words; a message of hundreds of lines would push the buttons off the screen.
constexpr int kWordWidth = 50;
constexpr int kMessageWidth = 10 * kWordWidth;

// `line` with its words no wider than `word` pixels and itself no wider than `whole` pixels,
// as one line; what is cut goes from the middle, so a quoted text keeps its quotes and the
// message its end.
QString FitLine(const QString& line, const QFontMetrics& metrics, int word, int whole) {
    QString fitted;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = start;
        const bool space = line.at(start).isSpace();
        while (end < line.size() && line.at(end).isSpace() == space)
            ++end;
        const QString run = line.mid(start, end - start);
        fitted += space ? run : metrics.elidedText(run, Qt::ElideMiddle, word);
        start = end;
    }
    return metrics.elidedText(fitted, Qt::ElideMiddle, whole);
}

// `message` shortened, where it must be, to what a box in `font` shows whole.
QString FitMessage(const QString& message, const QFont& font) {
    const QFontMetrics metrics(font);
    const int word = kWordWidth * metrics.averageCharWidth();
    const int whole = kMessageWidth * metrics.averageCharWidth();
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = FitLine(line, metrics, word, whole);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString ApplicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ErrorReportText(const QString& message) {
    return QString::fromStdString(flexalia::ErrorReportText(message.toStdString()));
}

TAbortAction SetAbortAction(TAbortAction action) {
    return std::exchange(AbortAction(), std::move(action));
}

void ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(),
                    QMessageBox::Ok | QMessageBox::Abort, ReportParent());
    // A message may quote what the learner typed; it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ErrorReportText(FitMessage(message, box.font())));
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
