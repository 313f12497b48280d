// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the modal dialogs that a window test provokes, so that the real dialog code runs.
//
//     ModalAnswerer answers;
//     answers.Expect("OK");                   // the next modal dialog: press OK
//     answers.Expect("OK", QStringLiteral("15")); // then an input box: type 15, press OK
//     fAdj->findChild<QAction*>("mOptionsQuestions")->trigger();
//     QCOMPARE(answers.Seen().size(), 2);
//     QCOMPARE(answers.Seen()[0].Title, ...);
//
// While it lives it polls QApplication::activeModalWidget(). Each modal dialog that shows up
// is recorded (title, text, icon, the input box's prompt and initial text) and answered with the
// next expectation. A dialog that shows up when no expectation is left is recorded in
// Unexpected() and rejected, so that a test that went wrong fails instead of hanging.
//
// Button names: a standard button's English name ("OK", "Cancel", "Abort", "Yes", "No",
// "Close"...) or the text of a button without its '&'. Two pseudo-names: "<Escape>" presses
// the Escape key in the dialog, "<Close>" closes it as its title-bar close box would.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

class ModalAnswerer {
public:
    struct TSeen {
        QString Title;
        QString Text;                                 // QMessageBox text
        QMessageBox::Icon Icon = QMessageBox::NoIcon; // QMessageBox icon
        Qt::TextFormat TextFormat = Qt::AutoText;     // QMessageBox text format
        QString Label;                                // QInputDialog prompt
        QString InitialText;                          // QInputDialog text when it opened
        QString Pressed;                              // the button name used
        QList<QString> Buttons;                       // texts of the dialog's buttons
        QString DefaultButton;                        // QMessageBox default button text
        QString EscapeButton;                         // QMessageBox escape button text
        bool IsMessageBox = false;
        bool IsInputDialog = false;
    };

    ModalAnswerer() {
        Timer_.setInterval(5);
        QObject::connect(&Timer_, &QTimer::timeout, [this] { Poll(); });
        Timer_.start();
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // The next modal dialog is answered by pressing `button`; for an input box, `input`
    // replaces its text first. `inspect`, if given, runs while the dialog is open, before the
    // button is pressed, to look at the rest of the program at that moment.
    void Expect(QString button, std::optional<QString> input = std::nullopt,
                std::function<void(QWidget*)> inspect = {}) {
        Pending_.push_back({std::move(button), std::move(input), std::move(inspect)});
    }

    const QList<TSeen>& Seen() const { return Seen_; }
    const QList<TSeen>& Unexpected() const { return Unexpected_; }
    bool AllAnswered() const { return Pending_.empty(); }

    // For the rare action that does not run the dialog's loop before returning.
    bool WaitAllAnswered(int timeoutMs = 5000) {
        return QTest::qWaitFor([this] { return Pending_.empty(); }, timeoutMs);
    }

private:
    struct TExpect {
        QString Button;
        std::optional<QString> Input;
        std::function<void(QWidget*)> Inspect;
    };

    static QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

    static TSeen Record(QWidget* dialog) {
        TSeen seen;
        seen.Title = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.IsMessageBox = true;
            seen.Text = box->text();
            seen.Icon = box->icon();
            seen.TextFormat = box->textFormat();
            if (box->defaultButton() != nullptr)
                seen.DefaultButton = Plain(box->defaultButton()->text());
            if (box->escapeButton() != nullptr)
                seen.EscapeButton = Plain(box->escapeButton()->text());
        }
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            seen.IsInputDialog = true;
            seen.Label = input->labelText();
            seen.InitialText = input->textValue();
        }
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                seen.Buttons.push_back(Plain(button->text()));
        return seen;
    }

    static std::optional<QDialogButtonBox::StandardButton> Standard(const QString& name) {
        static const std::pair<const char*, QDialogButtonBox::StandardButton> names[] = {
            {"OK", QDialogButtonBox::Ok},       {"Cancel", QDialogButtonBox::Cancel},
            {"Abort", QDialogButtonBox::Abort}, {"Yes", QDialogButtonBox::Yes},
            {"No", QDialogButtonBox::No},       {"Close", QDialogButtonBox::Close},
            {"Retry", QDialogButtonBox::Retry}, {"Ignore", QDialogButtonBox::Ignore},
        };
        for (const auto& [text, button] : names)
            if (name == QLatin1String(text))
                return button;
        return std::nullopt;
    }

    static QAbstractButton* FindButton(QWidget* dialog, const QString& name) {
        if (const auto standard = Standard(name)) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                if (auto* button = box->button(static_cast<QMessageBox::StandardButton>(*standard)))
                    return button;
            }
            for (auto* buttons : dialog->findChildren<QDialogButtonBox*>())
                if (auto* button = buttons->button(*standard))
                    return button;
        }
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && Plain(button->text()) == name)
                return button;
        return nullptr;
    }

    static void Answer(QWidget* dialog, const TExpect& expect) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog); input && expect.Input)
            input->setTextValue(*expect.Input);
        if (expect.Button == QLatin1String("<Escape>")) {
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(target, Qt::Key_Escape);
        } else if (expect.Button == QLatin1String("<Close>")) {
            dialog->close();
        } else if (auto* button = FindButton(dialog, expect.Button)) {
            button->click();
        } else if (auto* plain = qobject_cast<QDialog*>(dialog)) {
            // No such button: leave the test a record of it and get out of the dialog.
            plain->reject();
        }
    }

    void Poll() {
        if (LastAnswered_ != nullptr && !LastAnswered_->isVisible())
            LastAnswered_ = nullptr;
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible() || dialog == LastAnswered_)
            return;
        LastAnswered_ = dialog;
        TSeen seen = Record(dialog);
        if (Pending_.empty()) {
            seen.Pressed = QStringLiteral("<rejected>");
            Unexpected_.push_back(seen);
            if (auto* plain = qobject_cast<QDialog*>(dialog))
                plain->reject();
            else
                dialog->close();
            if (LastAnswered_ != nullptr && !LastAnswered_->isVisible())
                LastAnswered_ = nullptr;
            return;
        }
        const TExpect expect = Pending_.front();
        Pending_.pop_front();
        seen.Pressed = expect.Button;
        Seen_.push_back(seen);
        if (expect.Inspect)
            expect.Inspect(dialog);
        Answer(dialog, expect);
        // A dialog object that is shown again later (exec() twice) is a new dialog to answer.
        if (LastAnswered_ != nullptr && !LastAnswered_->isVisible())
            LastAnswered_ = nullptr;
    }

    QTimer Timer_;
    std::deque<TExpect> Pending_;
    QList<TSeen> Seen_;
    QList<TSeen> Unexpected_;
    QPointer<QWidget> LastAnswered_;
};
