// SPDX-License-Identifier: GPL-3.0-or-later
// TfAdj, the main window with its handlers, AppendCharacter and the program's entry RunFlexalia.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

#include "window/drill.h"

class QAction;
class QLineEdit;

// The generated form stays out of this header: uic writes it into the build folder of the
// window library only, and the program and the tests include this header from elsewhere.
namespace Ui {
class TfAdj;
}

// The main window. It owns the window model (the list and the exercise) for the whole run;
// its handlers forward each command to the model and draw the state it gives back.
class TfAdj : public QMainWindow {
    Q_OBJECT
public:
    // `random` feeds every draw; without one the window seeds its own from the clock. The
    // creation handler runs before the constructor returns; an error in it has already been
    // through the error report by then.
    explicit TfAdj(flexalia::TRandom random = {}, QWidget* parent = nullptr);
    ~TfAdj() override;

    const flexalia::TExercise& Exercise() const { return Drill_.Exercise(); }
    QLineEdit* AnswerEdit(flexalia::TEnding ending) const;
    // Copies a state of the window model into the controls and runs its steps.
    void Draw(const flexalia::TWindowState& state);
    flexalia::TDrill& Drill() { return Drill_; }

public slots:
    void FormCreate();

    void mExerciseNewClick();
    void mExerciseReviewClick();
    void mExerciseExitClick();
    void btQuestionClick();

    void mOptionsQuestionsClick();
    void mOptionsQTypeFSClick();
    void mOptionsQTypeMPClick();
    void mOptionsQTypeFPClick();
    void mOptionsRegExcludeClick();

    void mHelpExplainClick();
    void mHelpGrammarClick();
    void mHelpHelpClick();
    void mHelpAboutClick();

private:
    void RunStep(const flexalia::TWindowState& state, const flexalia::TStep& step);
    void Focus(flexalia::TControl control);

    std::unique_ptr<Ui::TfAdj> ui;
    // The controls of each ending type, filled once from the layout.
    struct TEndingControls {
        QLineEdit* Edit;
        QAction* Item;
    };
    flexalia::TByEnding<TEndingControls> Endings_{};
    flexalia::TDrill Drill_;
    // Tells the model of the answer edits entered; gone before the controls are.
    class TAnswerEntryWatcher;
    std::unique_ptr<TAnswerEntryWatcher> EntryWatcher_;
};

// The main window: set as a TfAdj is created, cleared as it goes.
extern TfAdj* fAdj;

// Appends `character` to the end of the answer edit named by `tag` ("FS", "MP", "FP") and
// gives that edit the focus, as the accent buttons do; any other tag changes nothing.
void AppendCharacter(const QString& tag, const QString& character);

// The program's start-up after the application object exists, and its shut-down: the main
// window with its list and first exercise, the hidden help window, the event loop. Returns
// the program's exit status.
int RunFlexalia();
