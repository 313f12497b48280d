// SPDX-License-Identifier: GPL-3.0-or-later
// TDrill, the main window's model: it owns the exercise and decides, for every command a
// front end forwards, everything the window shows next and in which order.
//
// How a front end uses it
// -----------------------
// The front end forwards each command of the learner (a click, a menu item, a focus change)
// to one method below, and draws the state that method returns:
//
//  1. It copies the picture into its controls: the action button's caption, the question
//     label, the masculine singular, each answer field's enabled state and red mark, each
//     ending item's check mark, the evaluation lines, the score texts and the success
//     colour, the enabled and checked menu items. Two things wait for their steps: the
//     fields' texts (ResetFields) and the action button's enabled state (EnableAction).
//     A field whose Reset is false already holds its Text, as the learner typed it.
//  2. It runs the steps in order. Announce hands its text to the screen reader; Message
//     shows a modal box and runs the steps after it only once the box has been closed;
//     Focus moves the focus (a menu item: its menu opens with that item active, as the menu
//     key opens it); SelectAll selects an answer field's whole text with the caret at the end;
//     ResetFields sets the text of every field whose Reset is set, so that the field starts
//     with no undo history; EnableAction switches the action button on or off; Explain
//     opens the explanation of Explanation().
//
// A front end decides only what its platform decides: which widgets, how a dialog or a menu
// looks, which keys do what, how a focus change is classified (TEntry), and what the platform
// does to the focus as a control goes off (the desktop parks it on the window so that no
// field is entered behind the learner's back).
//
// The front end reports back:
//  - Type: every change of an answer field's text (typing, pasting, undoing), so that Text
//    is always what the field holds;
//  - Enter: an answer field receiving the focus, by the keyboard or the program, by the
//    pointer, or handed back (a menu or a dialog closing, the window coming back to the
//    front), including the focus that a Focus step gives it.
//
// Each command returns its own state, by value: a command that a step sets off (the Enter
// of the field a Focus step has given the focus) returns a state of its own, drawn while the
// first is being drawn, and the steps of the first go on after it.
//
// A command that throws (TError: a list that cannot be read, a number of questions that is
// no number) changes nothing the window shows; the front end reports the error, and the
// state it drew last stands.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "exercise/exercise.h"
#include "window/windowstate.h"

namespace flexalia {

// How an answer field received the focus.
enum class TEntry : int32_t {
    Keyboard,   // Tab, Shift+Tab, or the program (a Focus step): the whole text is selected
    Pointer,    // a click: the caret stays where it fell
    HandedBack, // given back by a closing menu or dialog or a window activated: no entering
};
inline constexpr std::array<std::string_view, 3> kEntryNames{"Keyboard", "Pointer", "HandedBack"};

// The number-of-questions box.
struct TQuestionsBox {
    std::string Caption; // "Flexalia français."
    std::string Prompt;  // "Nombre de questions"
    std::string Text;    // the text it opens with
    std::string Range;   // its bounds, for a screen reader: "entre 10 et 581"
};

class TDrill {
public:
    // `random` feeds every draw. The drill starts with an empty list, all three endings
    // ticked, its state that of a fresh exercise with the focus on the action button.
    explicit TDrill(TRandom random);

    // A list: read from adjectifs.txt (throws TError, the list then left as the reader left
    // it, and nothing else done), or built elsewhere. Then the first options and a new
    // exercise, whose steps put the focus on the action button.
    TWindowState ReadList();
    TWindowState OpenList(TAdjectives list);

    // The action button: judges the answer awaited, or else draws the next question.
    TWindowState Action();
    // "Nouveau" (Ctrl+N) and "Revoir les erreurs": a new exercise, from the action button.
    // Without mistakes to review, Review changes nothing and its state has no step.
    TWindowState New();
    TWindowState Review();

    // Options. A ticked ending cannot change while an answer is awaited; the front end's
    // item then takes its check mark back from the state. SetQuestions throws TError on a
    // text that is no number; the empty text changes nothing.
    TWindowState ToggleEnding(TEnding ending);
    TWindowState ToggleExcludeRegular();
    TQuestionsBox QuestionsBox() const;
    TWindowState SetQuestions(std::string_view text);

    // An accent button, by its index in kAccents: its letter goes at the end of the whole text
    // of the field entered last, which then takes the focus; with no field entered since the
    // latest question or evaluation, nothing happens.
    TWindowState Accent(int32_t accent);
    // The same for any text and the field a tag names ("FS", "MP", "FP"); any other tag
    // changes nothing.
    TWindowState AppendCharacter(std::string_view tag, std::string_view character);
    TWindowState Enter(TEnding ending, TEntry entry);
    TWindowState Type(TEnding ending, std::string text);

    // "Expliquer la réponse": an Explain step while an evaluated answer is shown.
    TWindowState Explain();
    TExplanation Explanation() const { return Exercise_.Explanation(); }

    const TWindowState& State() const { return State_; }
    const TExercise& Exercise() const { return Exercise_; }
    TTicked Ticked() const;

private:
    TExercise Exercise_;
    TWindowState State_;

    // Starts a command's state: every step and every Reset of the previous one gone.
    TWindowState& Begin();
    void ShowMenus();
    void ShowNewExercise();
    void NewQuestion();
    void Evaluate();
    // Sets up the exercise of a list just taken in: the first options, then a new exercise.
    TWindowState StartList();
    void Step(TStepKind kind, TControl control = TControl::None, std::string text = {});
    void Message(TMessageIcon icon, std::string_view caption, std::string text);
};

} // namespace flexalia
