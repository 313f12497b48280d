// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it: the one exercise of the page, held here, behind plain C
// functions. Texts cross as UTF-8 bytes: the page writes what a call reads into the input
// buffers (fx_input, fx_name), and a call that gives a text returns a pointer to its bytes,
// whose count fx_output_size then tells, valid until the next such call. No exception leaves
// a function: a failure returns 0 and leaves its message as the output.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/adjectives.h"
#include "error.h"
#include "exercise/cycle.h"
#include "exercise/exercise.h"
#include "exercise/options.h"
#include "explanation/explanation.h"
#include "explanation/helpsection.h"
#include "file/helpfile.h"
#include "file/readfile.h"
#include "inflection/endings.h"
#include "inflection/inflect.h"
#include "text/decode.h"

using namespace flexalia;

namespace {

std::unique_ptr<TExercise> Exercise;
std::string In;   // the bytes the next call reads: a file's content, an answer, a message
std::string Name; // the name of the file whose content In holds
std::string Out;  // the text the latest call gave
TTyped Answers;   // the learner's texts, set one by one before an evaluation
TEvaluation Evaluation;
std::vector<std::string> ExplanationText;              // the lines of the latest explanation
std::vector<TExplanationSection> ExplanationSections_; // and the help sections it names

const char* Give(std::string text) {
    Out = std::move(text);
    return Out.data();
}

TTicked TickedOf(int mask) {
    TTicked ticked{};
    for (TEnding ending : kEndings)
        ticked[ending] = (mask >> static_cast<int>(ending)) & 1;
    return ticked;
}

int MaskOf(const TByEnding<bool>& flags) {
    int mask = 0;
    for (TEnding ending : kEndings)
        mask |= flags[ending] ? 1 << static_cast<int>(ending) : 0;
    return mask;
}

TReadFault FaultOf(int fault) {
    return fault >= 0 && fault <= static_cast<int>(TReadFault::System)
               ? static_cast<TReadFault>(fault)
               : TReadFault::System;
}

// Runs `work`; what it throws becomes the output, and the call's result 0.
template <typename Work> int Guarded(Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        Give(error.what());
    } catch (...) {
        Give("Unexpected error");
    }
    return 0;
}

const TAdjective* EntryAt(int index) {
    const TAdjectives& list = Exercise->Adjectives();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The fixed texts of the program that the page shows, by number.
enum class TText : int {
    MessageCaption,
    InvalidSelectionCaption,
    InvalidSelectionText,
    EndOfExerciseText,
    QuestionsBoxCaption,
    QuestionsBoxPrompt,
    ProgramInformationCaption,
    ProgramInformationText,
};

} // namespace

extern "C" {

// A new exercise state with an empty list, drawing from a generator seeded with `seed`.
EMSCRIPTEN_KEEPALIVE void fx_start(uint32_t seed) {
    Exercise = std::make_unique<TExercise>(SeededRandom(seed));
    Answers = {};
    Evaluation = {};
}

EMSCRIPTEN_KEEPALIVE char* fx_input(std::size_t size) {
    In.assign(size, '\0');
    return In.data();
}

EMSCRIPTEN_KEEPALIVE char* fx_name(std::size_t size) {
    Name.assign(size, '\0');
    return Name.data();
}

EMSCRIPTEN_KEEPALIVE const char* fx_output() {
    return Out.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t fx_output_size() {
    return Out.size();
}

EMSCRIPTEN_KEEPALIVE double fx_list_size_limit() {
    return static_cast<double>(kListSizeLimit);
}

EMSCRIPTEN_KEEPALIVE double fx_help_size_limit() {
    return static_cast<double>(kHelpSizeLimit);
}

// The list file named Name: `fault` says how getting it went (a TReadFault); with None, In
// holds its content, which replaces the list when the reader takes it, and with System, In
// holds the reason the page was given. 1 when the list was replaced; 0 with the reader's
// message, the list left as it was.
EMSCRIPTEN_KEEPALIVE int fx_read_list(int fault) {
    return Guarded([fault] {
        TReadFault why = FaultOf(fault);
        if (why == TReadFault::None && In.size() > kListSizeLimit)
            why = TReadFault::TooLarge;
        // The page has no errno: the reason it was given stands as the system's message.
        if (why == TReadFault::System)
            throw TError(In);
        if (why != TReadFault::None)
            throw TError(ListReadMessage(Name, TFileContent{why, {}, 0}));
        TAdjectives list;
        int32_t count = 0;
        int32_t irregular = 0;
        ParseAdjectives(In, list, count, irregular);
        Exercise->SetList(std::move(list));
        return 1;
    });
}

// The start-up's steps after a list has been read: the options' first values.
EMSCRIPTEN_KEEPALIVE void fx_set_start_options() {
    Exercise->SetStartOptions();
}

EMSCRIPTEN_KEEPALIVE int fx_adj_count() {
    return Exercise->AdjCount();
}

EMSCRIPTEN_KEEPALIVE int fx_irreg_count() {
    return Exercise->IrregCount();
}

EMSCRIPTEN_KEEPALIVE const char* fx_entry_ms(int index) {
    const TAdjective* entry = EntryAt(index);
    return Give(entry != nullptr ? entry->MS : std::string());
}

// The two code bytes of an entry.
EMSCRIPTEN_KEEPALIVE const char* fx_entry_codes(int index) {
    const TAdjective* entry = EntryAt(index);
    return Give(entry != nullptr ? std::string{entry->FemCode, entry->PlurCode} : std::string());
}

// The form of `ending` that the rules give for an entry.
EMSCRIPTEN_KEEPALIVE const char* fx_entry_form(int index, int ending) {
    const TAdjective* entry = EntryAt(index);
    if (entry == nullptr || ending < 0 || ending > 2)
        return Give({});
    const TForms forms = InflectAdjective(*entry);
    return Give(forms.*kEndingTypes[static_cast<std::size_t>(ending)].Form);
}

// The cycle.
EMSCRIPTEN_KEEPALIVE void fx_new_exercise() {
    Exercise->NewExercise();
}

EMSCRIPTEN_KEEPALIVE int fx_new_review() {
    return Exercise->NewReview() ? 1 : 0;
}

// A TQuestionResult; `ticked` has bit 0 for FS, 1 for MP, 2 for FP.
EMSCRIPTEN_KEEPALIVE int fx_new_question(int ticked) {
    return static_cast<int>(Exercise->NewQuestion(TickedOf(ticked)));
}

// In holds the learner's text for `ending`.
EMSCRIPTEN_KEEPALIVE void fx_set_answer(int ending) {
    if (ending >= 0 && ending <= 2)
        Answers[static_cast<std::size_t>(ending)] = In;
}

// A TEvaluationResult; the evaluation is then told by the fx_evaluation_ functions.
EMSCRIPTEN_KEEPALIVE int fx_evaluate(int ticked) {
    Evaluation = Exercise->Evaluate(TickedOf(ticked), Answers);
    return static_cast<int>(Evaluation.Result);
}

EMSCRIPTEN_KEEPALIVE int fx_evaluation_right() {
    return Evaluation.Right ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int fx_evaluation_line_count() {
    return static_cast<int>(Evaluation.Lines.size());
}

EMSCRIPTEN_KEEPALIVE const char* fx_evaluation_line(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Evaluation.Lines.size())
        return Give({});
    return Give(Evaluation.Lines[static_cast<std::size_t>(index)]);
}

// The answer fields that turn red, as the bits of fx_new_question.
EMSCRIPTEN_KEEPALIVE int fx_evaluation_red() {
    return MaskOf(Evaluation.Red);
}

// The form the rules give for `ending` at the question shown.
EMSCRIPTEN_KEEPALIVE const char* fx_expected(int ending) {
    if (ending < 0 || ending > 2)
        return Give({});
    return Give(Exercise->Answer(static_cast<TEnding>(ending)));
}

EMSCRIPTEN_KEEPALIVE int fx_evaluation_ended() {
    return Evaluation.Ended ? 1 : 0;
}

// What the window shows.
EMSCRIPTEN_KEEPALIVE int fx_cycle() {
    return static_cast<int>(Exercise->Cycle());
}

EMSCRIPTEN_KEEPALIVE const char* fx_cycle_caption() {
    return Give(std::string(CycleCaption(Exercise->Cycle())));
}

EMSCRIPTEN_KEEPALIVE int fx_cycle_enabled() {
    return CycleEnabled(Exercise->Cycle()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* fx_question_label() {
    return Give(Exercise->QuestionLabel());
}

EMSCRIPTEN_KEEPALIVE const char* fx_shown_ms() {
    return Give(Exercise->ShownMS());
}

EMSCRIPTEN_KEEPALIVE const char* fx_nothing_to_ask_text() {
    return Give(Exercise->NothingToAskText());
}

// The score texts: 0 questions, 1 correct, 2 false, 3 success rate.
EMSCRIPTEN_KEEPALIVE const char* fx_score(int which) {
    const TScore score = Exercise->Score();
    switch (which) {
    case 0:
        return Give(score.Questions);
    case 1:
        return Give(score.Correct);
    case 2:
        return Give(score.False);
    default:
        return Give(score.Success);
    }
}

// A TColour.
EMSCRIPTEN_KEEPALIVE int fx_score_colour() {
    return static_cast<int>(Exercise->Score().SuccessColour);
}

EMSCRIPTEN_KEEPALIVE int fx_review_available() {
    return Exercise->ReviewAvailable() ? 1 : 0;
}

// Options.
EMSCRIPTEN_KEEPALIVE const char* fx_questions_box_text() {
    return Give(Exercise->QuestionsBoxText());
}

// In holds the text of the box, accepted by OK. 1 when it was taken (an empty text changes
// nothing); 0 with the message of a text that is not a number.
EMSCRIPTEN_KEEPALIVE int fx_set_questions() {
    return Guarded([] {
        Exercise->SetQuestionsFromText(In);
        return 1;
    });
}

EMSCRIPTEN_KEEPALIVE int fx_questions_option() {
    return Exercise->QuestionsOption();
}

EMSCRIPTEN_KEEPALIVE int fx_ending_toggle_allowed() {
    return Exercise->EndingToggleAllowed() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void fx_set_exclude_regular(int exclude) {
    Exercise->SetExcludeRegularOption(exclude != 0);
}

EMSCRIPTEN_KEEPALIVE int fx_exclude_regular_option() {
    return Exercise->ExcludeRegularOption() ? 1 : 0;
}

// The accent buttons' target: an ending's number, or -1 for none.
EMSCRIPTEN_KEEPALIVE void fx_set_active_field(int ending) {
    Exercise->SetActiveField(ending >= 0 && ending <= 2 ? EndingTag(static_cast<TEnding>(ending))
                                                        : std::string_view());
}

EMSCRIPTEN_KEEPALIVE int fx_active_field() {
    const auto ending = EndingFromTag(Exercise->ActiveField());
    return ending ? static_cast<int>(*ending) : -1;
}

// The help file named Name, as for fx_read_list: 1 with the text to show as the output, or 0
// with the message that says why there is none.
EMSCRIPTEN_KEEPALIVE int fx_help_text(int fault) {
    return Guarded([fault] {
        TReadFault why = FaultOf(fault);
        if (why == TReadFault::None && In.size() > kHelpSizeLimit)
            why = TReadFault::TooLarge;
        if (why != TReadFault::None)
            throw TError(HelpFaultMessage(why, Name, In));
        Give(DecodeShownText(In));
        return 1;
    });
}

// The text of the error report for the message in In.
EMSCRIPTEN_KEEPALIVE const char* fx_error_report_text() {
    return Give(ErrorReportText(In));
}

EMSCRIPTEN_KEEPALIVE const char* fx_text(int which) {
    switch (static_cast<TText>(which)) {
    case TText::MessageCaption:
        return Give(std::string(kMessageCaption));
    case TText::InvalidSelectionCaption:
        return Give(std::string(kInvalidSelectionCaption));
    case TText::InvalidSelectionText:
        return Give(std::string(kInvalidSelectionText));
    case TText::EndOfExerciseText:
        return Give(std::string(kEndOfExerciseText));
    case TText::QuestionsBoxCaption:
        return Give(std::string(kQuestionsBoxCaption));
    case TText::QuestionsBoxPrompt:
        return Give(std::string(kQuestionsBoxPrompt));
    case TText::ProgramInformationCaption:
        return Give(kProgramInformationCaption);
    case TText::ProgramInformationText:
        return Give(ProgramInformationText());
    }
    return Give({});
}

// The explanation of the latest evaluated answer, from the core: fx_explain makes it (the
// number of its lines, 0 when there is none) for the fx_explanation_ functions to give.
EMSCRIPTEN_KEEPALIVE int fx_explanation_available() {
    return Exercise->ExplanationAvailable() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int fx_explain() {
    ExplanationText.clear();
    ExplanationSections_.clear();
    if (Exercise->ExplanationAvailable()) {
        const TExplanation explanation = Exercise->Explanation();
        ExplanationText = ExplanationLines(explanation);
        ExplanationSections_ = ExplanationSections(explanation);
    }
    return static_cast<int>(ExplanationText.size());
}

// The explanation of the answers set by fx_set_answer for entry `index` of the list, for the
// ending types ticked, as fx_explain makes it: the same text without an exercise.
EMSCRIPTEN_KEEPALIVE int fx_explain_entry(int index, int ticked) {
    ExplanationText.clear();
    ExplanationSections_.clear();
    if (const TAdjective* entry = EntryAt(index)) {
        const TExplanation explanation = ExplainAnswer(*entry, TickedOf(ticked), Answers);
        ExplanationText = ExplanationLines(explanation);
        ExplanationSections_ = ExplanationSections(explanation);
    }
    return static_cast<int>(ExplanationText.size());
}

EMSCRIPTEN_KEEPALIVE const char* fx_explanation_line(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ExplanationText.size())
        return Give({});
    return Give(ExplanationText[static_cast<std::size_t>(index)]);
}

EMSCRIPTEN_KEEPALIVE int fx_explanation_section_count() {
    return static_cast<int>(ExplanationSections_.size());
}

EMSCRIPTEN_KEEPALIVE const char* fx_explanation_section_number(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ExplanationSections_.size())
        return Give({});
    return Give(std::string(ExplanationSections_[static_cast<std::size_t>(index)].Number));
}

EMSCRIPTEN_KEEPALIVE const char* fx_explanation_section_caption(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ExplanationSections_.size())
        return Give({});
    return Give(ExplanationSectionCaption(ExplanationSections_[static_cast<std::size_t>(index)]));
}

// The line of the help text in In (a file's bytes) at which the section named by Name opens,
// as the help panel shows its lines; -1 when the text has no such section.
EMSCRIPTEN_KEEPALIVE int fx_help_section_line() {
    const auto line = HelpSectionLine(DecodeLines(In), Name);
    return line ? static_cast<int>(*line) : -1;
}

} // extern "C"
