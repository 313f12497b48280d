// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it, through Embind: the exercise as a class, its results as
// value objects (plain JavaScript objects, vectors as arrays), its enums under their own names.
// Texts cross as UTF-8: a string from the page is taken as UTF-8, bytes (an ArrayBuffer or a
// Uint8Array) as they stand, and a text from the core reaches the page decoded as the page's
// decoder decodes (utf8.post.js). A TError becomes a JavaScript exception with its message.
#include <emscripten/bind.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "data/adjectives.h"
#include "error.h"
#include "exercise/exercise.h"
#include "explanation/explanation.h"
#include "explanation/helpsection.h"
#include "file/helpfile.h"
#include "file/readfile.h"
#include "inflection/endings.h"
#include "inflection/inflect.h"
#include "text/decode.h"

using namespace flexalia;
using emscripten::val;

namespace {

// What a call that can fail gives: Ok with its text, or the message that says why not.
struct TOutcome {
    bool Ok = false;
    std::string Text;
};

struct TShownSection {
    std::string Number;
    std::string Caption; // of the button that opens the grammar help there
};

// An explanation as its dialog shows it.
struct TShownExplanation {
    std::vector<std::string> Lines;
    std::vector<TShownSection> Sections;
};

// The program's fixed texts that the page shows.
struct TTexts {
    std::string MessageCaption;
    std::string InvalidSelectionCaption;
    std::string InvalidSelectionText;
    std::string EndOfExerciseText;
    std::string QuestionsBoxCaption;
    std::string QuestionsBoxPrompt;
    std::string ProgramInformationCaption;
    std::string ProgramInformationText;
};

template <typename Work> TOutcome Outcome(Work work) {
    try {
        return {true, work()};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

// A file `name` as the page got it: its content with None, or the fault with, for System,
// the reason the page was given (a page has no errno). With None, a content beyond `limit`
// counts as TooLarge.
TFileContent FileOf(TReadFault fault, std::string content, std::size_t limit) {
    if (fault == TReadFault::None && content.size() > limit)
        fault = TReadFault::TooLarge;
    if (fault == TReadFault::System)
        throw TError(content);
    if (fault != TReadFault::None)
        content.clear();
    return {fault, std::move(content), 0, fault == TReadFault::None};
}

// The list file `name`, which replaces the list when the reader takes it; otherwise the
// reader's message, the list left as it was.
TOutcome ReadList(TExercise& exercise, const std::string& name, TReadFault fault,
                  std::string content) {
    return Outcome([&] {
        const TFileContent file = FileOf(fault, std::move(content), kListSizeLimit);
        if (!file)
            throw TError(ListReadMessage(name, file));
        TAdjectives list;
        int32_t count = 0;
        int32_t irregular = 0;
        ParseAdjectives(file.Bytes, list, count, irregular);
        exercise.SetList(std::move(list));
        return std::string();
    });
}

// The help file `name`, as for ReadList: the text to show, or why there is none.
TOutcome HelpText(const std::string& name, TReadFault fault, std::string content) {
    return Outcome([&] {
        const TFileContent file = FileOf(fault, std::move(content), kHelpSizeLimit);
        if (!file)
            throw TError(HelpFaultMessage(file.Fault, name, file.Bytes));
        return DecodeShownText(file.Bytes);
    });
}

// The line of a help text (its bytes) at which `section` opens, as the help panel shows its
// lines; -1 when the text has no such section.
int HelpSectionLineOf(const std::string& content, const std::string& section) {
    const auto line = HelpSectionLine(DecodeLines(content), section);
    return line ? static_cast<int>(*line) : -1;
}

TShownExplanation Shown(const TExplanation& explanation) {
    TShownExplanation shown{ExplanationLines(explanation), {}};
    for (const TExplanationSection& section : ExplanationSections(explanation))
        shown.Sections.push_back({std::string(section.Number), ExplanationSectionCaption(section)});
    return shown;
}

const TAdjective* EntryAt(const TExercise& exercise, int index) {
    const TAdjectives& list = exercise.Adjectives();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Bytes as they stand, copied into a Uint8Array.
val Bytes(const std::string& bytes) {
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const unsigned char*>(bytes.data())))
        .call<val>("slice");
}

// An entry of the list and the forms the rules give it, {ms, codes, forms}, byte for byte: a
// list's words need not be UTF-8.
val Entry(const TExercise& exercise, int index) {
    val shown = val::object();
    if (const TAdjective* entry = EntryAt(exercise, index)) {
        const TForms forms = InflectAdjective(*entry);
        shown.set("ms", Bytes(entry->MS));
        shown.set("codes", Bytes({entry->FemCode, entry->PlurCode}));
        val inflected = val::array();
        for (TEnding ending : kEndings)
            inflected.call<void>("push", Bytes(forms.*kEndingTypes[ending].Form));
        shown.set("forms", inflected);
    }
    return shown;
}

// The explanation of the answers `typed` for entry `index` of the list: the same text as for
// an answer of the exercise, without one.
TShownExplanation ExplainEntry(const TExercise& exercise, int index, const TTicked& ticked,
                               const TTyped& typed) {
    const TAdjective* entry = EntryAt(exercise, index);
    return entry != nullptr ? Shown(ExplainAnswer(*entry, ticked, typed)) : TShownExplanation{};
}

TShownExplanation Explain(const TExercise& exercise) {
    return exercise.ExplanationAvailable() ? Shown(exercise.Explanation()) : TShownExplanation{};
}

// The tags of the ending types, in their order, which name the page's answer fields.
TTyped EndingTags() {
    TTyped tags;
    for (TEnding ending : kEndings)
        tags[ending] = EndingTag(ending);
    return tags;
}

TTexts Texts() {
    return {std::string(kMessageCaption),       std::string(kInvalidSelectionCaption),
            std::string(kInvalidSelectionText), std::string(kEndOfExerciseText),
            std::string(kQuestionsBoxCaption),  std::string(kQuestionsBoxPrompt),
            kProgramInformationCaption,         ProgramInformationText()};
}

TOutcome SetQuestions(TExercise& exercise, const std::string& text) {
    return Outcome([&] {
        exercise.SetQuestionsFromText(text);
        return std::string();
    });
}

// The accent buttons' target: an ending's number, or -1 for none.
void SetActiveField(TExercise& exercise, int ending) {
    exercise.SetActiveField(ending >= 0 && ending <= 2 ? EndingTag(static_cast<TEnding>(ending))
                                                       : std::string_view());
}

int ActiveField(const TExercise& exercise) {
    const auto ending = EndingFromTag(exercise.ActiveField());
    return ending ? static_cast<int>(*ending) : -1;
}

const std::string& Expected(const TExercise& exercise, int ending) {
    static const std::string none;
    return ending >= 0 && ending <= 2 ? exercise.Answer(static_cast<TEnding>(ending)) : none;
}

bool CycleEnabledOf(const TExercise& exercise) {
    return CycleEnabled(exercise.Cycle());
}

std::string CycleCaptionOf(const TExercise& exercise) {
    return std::string(CycleCaption(exercise.Cycle()));
}

// A vector member of a value object, as a JavaScript array both ways.
template <typename> struct TVectorMember;
template <typename Class, typename Item> struct TVectorMember<std::vector<Item> Class::*> {
    using TClass = Class;
    using TItem = Item;
};

template <auto Member> val ArrayOf(const typename TVectorMember<decltype(Member)>::TClass& object) {
    val array = val::array();
    for (const auto& item : object.*Member)
        array.call<void>("push", item);
    return array;
}

template <auto Member>
void SetArray(typename TVectorMember<decltype(Member)>::TClass& object, val array) {
    object.*Member =
        emscripten::vecFromJSArray<typename TVectorMember<decltype(Member)>::TItem>(array);
}

template <auto Member, typename Object> Object& ArrayField(Object& object, const char* name) {
    return object.field(name, &ArrayOf<Member>, &SetArray<Member>);
}

} // namespace

EMSCRIPTEN_BINDINGS(flexalia) {
    using namespace emscripten;

    enum_<TReadFault>("TReadFault")
        .value("None", TReadFault::None)
        .value("NotFound", TReadFault::NotFound)
        .value("AccessDenied", TReadFault::AccessDenied)
        .value("Folder", TReadFault::Folder)
        .value("NotRegular", TReadFault::NotRegular)
        .value("TooLarge", TReadFault::TooLarge)
        .value("System", TReadFault::System);
    enum_<TQuestionResult>("TQuestionResult")
        .value("Drawn", TQuestionResult::Drawn)
        .value("AnswerAwaited", TQuestionResult::AnswerAwaited)
        .value("NoEndingTicked", TQuestionResult::NoEndingTicked)
        .value("NothingToAsk", TQuestionResult::NothingToAsk);
    enum_<TEvaluationResult>("TEvaluationResult")
        .value("Evaluated", TEvaluationResult::Evaluated)
        .value("NoAnswerAwaited", TEvaluationResult::NoAnswerAwaited);
    enum_<TCycle>("TCycle")
        .value("ReadyToStart", TCycle::ReadyToStart)
        .value("AnswerAwaited", TCycle::AnswerAwaited)
        .value("BetweenQuestions", TCycle::BetweenQuestions)
        .value("Ended", TCycle::Ended);
    enum_<TColour>("TColour")
        .value("Default", TColour::Default)
        .value("Red", TColour::Red)
        .value("Yellow", TColour::Yellow)
        .value("Lime", TColour::Lime);

    // By ending: FS, MP, FP.
    value_array<TTicked>("TTicked")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>());
    value_array<TTyped>("TTyped")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>());

    value_object<TOutcome>("TOutcome").field("ok", &TOutcome::Ok).field("text", &TOutcome::Text);
    value_object<TShownSection>("TShownSection")
        .field("number", &TShownSection::Number)
        .field("caption", &TShownSection::Caption);
    value_object<TShownExplanation> explanation("TShownExplanation");
    ArrayField<&TShownExplanation::Lines>(explanation, "lines");
    ArrayField<&TShownExplanation::Sections>(explanation, "sections");
    value_object<TScore>("TScore")
        .field("questions", &TScore::Questions)
        .field("correct", &TScore::Correct)
        .field("false", &TScore::False)
        .field("success", &TScore::Success)
        .field("colour", &TScore::SuccessColour);
    value_object<TEvaluation> evaluation("TEvaluation");
    evaluation.field("result", &TEvaluation::Result)
        .field("right", &TEvaluation::Right)
        .field("red", &TEvaluation::Red)
        .field("ended", &TEvaluation::Ended);
    ArrayField<&TEvaluation::Lines>(evaluation, "lines");
    value_object<TTexts>("TTexts")
        .field("messageCaption", &TTexts::MessageCaption)
        .field("invalidSelectionCaption", &TTexts::InvalidSelectionCaption)
        .field("invalidSelectionText", &TTexts::InvalidSelectionText)
        .field("endOfExerciseText", &TTexts::EndOfExerciseText)
        .field("questionsBoxCaption", &TTexts::QuestionsBoxCaption)
        .field("questionsBoxPrompt", &TTexts::QuestionsBoxPrompt)
        .field("programInformationCaption", &TTexts::ProgramInformationCaption)
        .field("programInformationText", &TTexts::ProgramInformationText);

    constant("listSizeLimit", static_cast<double>(kListSizeLimit));
    function("endingTags", &EndingTags);
    function("texts", &Texts);
    function("helpText", &HelpText);
    function("helpSectionLine", &HelpSectionLineOf);
    function(
        "errorReportText", +[](const std::string& message) { return ErrorReportText(message); });

    // The one exercise of the page, drawing from a generator seeded with the page's seed.
    class_<TExercise>("TExercise")
        .constructor(
            +[](uint32_t seed) { return new TExercise(SeededRandom(seed)); }, allow_raw_pointers())
        .function("readList", &ReadList)
        .function("setStartOptions", &TExercise::SetStartOptions)
        .property("adjCount", &TExercise::AdjCount)
        .property("irregCount", &TExercise::IrregCount)
        .function("entry", &Entry)
        .function("explainEntry", &ExplainEntry)
        .function("newExercise", &TExercise::NewExercise)
        .function("newReview", &TExercise::NewReview)
        .function("newQuestion", &TExercise::NewQuestion)
        .function("evaluate", &TExercise::Evaluate)
        .function("explain", &Explain)
        .function("expected", &Expected)
        .property("cycle", &TExercise::Cycle)
        .property("cycleCaption", &CycleCaptionOf)
        .property("cycleEnabled", &CycleEnabledOf)
        .property("questionLabel", &TExercise::QuestionLabel)
        .property("shownMS", &TExercise::ShownMS)
        .property("nothingToAskText", &TExercise::NothingToAskText)
        .property("score", &TExercise::Score)
        .property("reviewAvailable", &TExercise::ReviewAvailable)
        .property("explanationAvailable", &TExercise::ExplanationAvailable)
        .property("questionsBoxText", &TExercise::QuestionsBoxText)
        .function("setQuestions", &SetQuestions)
        .property("questionsOption", &TExercise::QuestionsOption)
        .property("endingToggleAllowed", &TExercise::EndingToggleAllowed)
        .property("excludeRegularOption", &TExercise::ExcludeRegularOption,
                  &TExercise::SetExcludeRegularOption)
        .property("activeField", &ActiveField, &SetActiveField);
}
