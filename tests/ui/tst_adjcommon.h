// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main-window tests share: a working folder holding a list, the window opened on it
// with a generator that always draws the first entry still to ask (so the questions come in
// file order), and short ways to reach its controls.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "inflection/inflect.h"
#include "modal.h"
#include "ui/adj.h"

inline QString FixturePath(const QString& name) {
    return QStringLiteral(FLEXALIA_FIXTURES "/ui/") + name;
}

class TWindowFixture {
public:
    // `files` are copied from tests/fixtures/ui into a fresh working folder; without
    // "adjectifs.txt" among them the window starts without its list.
    explicit TWindowFixture(const QStringList& files = {QStringLiteral("adjectifs.txt")})
        : Previous_(QDir::currentPath()) {
        for (const QString& file : files)
            QFile::copy(FixturePath(file), Dir_.filePath(file));
        QDir::setCurrent(Dir_.path());
    }
    ~TWindowFixture() {
        Window.reset();
        QDir::setCurrent(Previous_);
    }
    TWindowFixture(const TWindowFixture&) = delete;
    TWindowFixture& operator=(const TWindowFixture&) = delete;

    // Creates the window (its creation handler reads the list) and shows it.
    bool Open() {
        Window = std::make_unique<TfAdj>([](int32_t) { return 0; });
        Window->show();
        return QTest::qWaitForWindowActive(Window.get());
    }

    template <typename T> T* Get(const char* name) const {
        T* found = Window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            qFatal("no control named %s", name);
        return found;
    }
    QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(name); }
    QAction* Item(const char* name) const { return Get<QAction>(name); }
    QString Eval() const { return Get<QPlainTextEdit>("edEval")->toPlainText(); }
    QString Caption() const { return Button("btQuestion")->text(); }

    // The controls as a new exercise leaves them, before its first question: nothing shown,
    // the button ready to start with the focus, every ending ticked, regular words included.
    // Reports through QTest: the caller returns when QTest::currentTestFailed().
    void CheckReadyToStart() const {
        QCOMPARE(Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
        for (const char* name : {"edAdjMS", "edAdjFS", "edAdjMP", "edAdjFP", "edQuestions",
                                 "edCorrect", "edFalse", "edSuccess"})
            QVERIFY2(Edit(name)->text().isEmpty(), name);
        QVERIFY(Eval().isEmpty());
        QCOMPARE(Caption(), QStringLiteral("Commencer"));
        QVERIFY(Button("btQuestion")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Button("btQuestion"));
        for (const char* name : {"mOptionsQTypeFS", "mOptionsQTypeMP", "mOptionsQTypeFP"})
            QVERIFY2(Item(name)->isChecked(), name);
        QVERIFY(!Item("mOptionsRegExclude")->isChecked());
    }

    void ClickQuestion() const { QTest::mouseClick(Button("btQuestion"), Qt::LeftButton); }

    // A new exercise of `questions` questions, set in the number-of-questions box.
    void StartExerciseOf(int questions) const {
        {
            ModalAnswerer answers;
            answers.Expect("OK", QString::number(questions));
            Item("mOptionsQuestions")->trigger();
        }
        Item("mExerciseNew")->trigger();
    }

    // The expected forms of the question shown.
    flexalia::TForms Expected() const {
        for (const auto& entry : Window->Exercise().Adjectives())
            if (QString::fromStdString(entry.MS) == Edit("edAdjMS")->text())
                return flexalia::InflectAdjective(entry);
        qFatal("the word shown is not in the list");
    }

    // Types the right (or a wrong) answer into every enabled answer edit.
    void Type(const char* name, const QString& text) const {
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void AnswerRight() const {
        const flexalia::TForms forms = Expected();
        if (Edit("edAdjFS")->isEnabled())
            Type("edAdjFS", QString::fromStdString(forms.FS));
        if (Edit("edAdjMP")->isEnabled())
            Type("edAdjMP", QString::fromStdString(forms.MP));
        if (Edit("edAdjFP")->isEnabled())
            Type("edAdjFP", QString::fromStdString(forms.FP));
    }

    QColor Base(const char* name) const {
        return Edit(name)->palette().color(QPalette::Active, QPalette::Base);
    }
    static QColor DefaultBase() {
        return QApplication::palette("QLineEdit").color(QPalette::Active, QPalette::Base);
    }

    std::unique_ptr<TfAdj> Window;

private:
    QString Previous_;
    QTemporaryDir Dir_;
};

inline const QColor kRed(255, 0, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kLime(0, 255, 0);
