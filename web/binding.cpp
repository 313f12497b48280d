// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it, through Embind: the window model (TDrill) as a class whose
// commands return the whole TWindowState, the other results as value objects (plain JavaScript
// objects, vectors as arrays), the enums under their own names. Texts cross as UTF-8: a string
// from the page is taken as UTF-8, bytes (an ArrayBuffer or a Uint8Array) as they stand, and a
// text from the core reaches the page decoded by the page's decoder (utf8.post.js). A TError
// is returned as an outcome with its message, never thrown into JavaScript.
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
#include "window/controls.h"
#include "window/drill.h"
#include "window/windowstate.h"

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

// The controls as the core names them: the answer fields by the tags of the ending types (in
// their order), the accent buttons by their object names (in the order of kAccents), and the
// name a screen reader gives each.
struct TControls {
    std::vector<std::string> EndingTags;
    std::vector<std::string> AnswerNames;
    std::string MSName;
    std::string EvaluationName;
    std::vector<std::string> ScoreNames;
    std::vector<std::string> AccentIds;
    std::vector<std::string> AccentNames;
};

// The texts of the program information box.
struct TAbout {
    std::string Caption;
    std::string Text;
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

// The list file `name`: when the reader takes it, the drill's new list (its state, State(),
// is then the new exercise's); otherwise the reader's message, and nothing done. A file the
// learner `chose` must be a list, or the list in use stays.
TOutcome OpenList(TDrill& drill, const std::string& name, TReadFault fault, std::string content,
                  bool chose) {
    return Outcome([&] {
        const TFileContent file = FileOf(fault, std::move(content), kListSizeLimit);
        if (!file)
            throw TError(ListReadMessage(name, file));
        TAdjectives list;
        int32_t count = 0;
        int32_t irregular = 0;
        ParseAdjectives(file.Bytes, list, count, irregular);
        if (const std::string none = NotAListMessage(name, file.Bytes, count);
            chose && !none.empty())
            throw TError(none);
        drill.OpenList(std::move(list));
        return std::string();
    });
}

// The box's text accepted by OK: State() then tells what it did; or the message of a text
// that is no number.
TOutcome SetQuestions(TDrill& drill, const std::string& text) {
    return Outcome([&] {
        drill.SetQuestions(text);
        return std::string();
    });
}

// The help file `name`, as for OpenList: the text to show, or why there is none.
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

TShownExplanation ExplanationOf(const TDrill& drill) {
    return Shown(drill.Explanation());
}

// The commands that name an ending type take its index; another number changes nothing.
bool IsEnding(int ending) {
    return ending >= 0 && ending < static_cast<int>(kEndings.size());
}

TWindowState ToggleEnding(TDrill& drill, int ending) {
    return IsEnding(ending) ? drill.ToggleEnding(static_cast<TEnding>(ending)) : drill.State();
}

TWindowState Enter(TDrill& drill, int ending, TEntry entry) {
    return IsEnding(ending) ? drill.Enter(static_cast<TEnding>(ending), entry) : drill.State();
}

TWindowState Type(TDrill& drill, int ending, std::string text) {
    return IsEnding(ending) ? drill.Type(static_cast<TEnding>(ending), std::move(text))
                            : drill.State();
}

// Bytes as they stand, copied into a Uint8Array.
val Bytes(const std::string& bytes) {
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const unsigned char*>(bytes.data())))
        .call<val>("slice");
}

const TAdjective* EntryAt(const TDrill& drill, int index) {
    const TAdjectives& list = drill.Exercise().Adjectives();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// An entry of the list and the forms the rules give it, {ms, codes, forms}, byte for byte: a
// list's words need not be UTF-8.
val Entry(const TDrill& drill, int index) {
    val shown = val::object();
    if (const TAdjective* entry = EntryAt(drill, index)) {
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
TShownExplanation ExplainEntry(const TDrill& drill, int index, const TTicked& ticked,
                               const TTyped& typed) {
    const TAdjective* entry = EntryAt(drill, index);
    return entry != nullptr ? Shown(ExplainAnswer(*entry, ticked, typed)) : TShownExplanation{};
}

int AdjCount(const TDrill& drill) {
    return drill.Exercise().AdjCount();
}

int IrregCount(const TDrill& drill) {
    return drill.Exercise().IrregCount();
}

int QuestionsOption(const TDrill& drill) {
    return drill.Exercise().QuestionsOption();
}

TControls Controls() {
    TControls controls;
    for (TEnding ending : kEndings) {
        controls.EndingTags.emplace_back(EndingTag(ending));
        controls.AnswerNames.emplace_back(EndingName(ending));
    }
    controls.MSName = kMSName;
    controls.EvaluationName = kEvaluationName;
    controls.ScoreNames.assign(kScoreNames.begin(), kScoreNames.end());
    for (const TAccent& accent : kAccents) {
        controls.AccentIds.emplace_back(accent.Id);
        controls.AccentNames.emplace_back(accent.Name);
    }
    return controls;
}

TAbout About() {
    return {kProgramInformationCaption, ProgramInformationText()};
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
    enum_<TColour>("TColour")
        .value("Default", TColour::Default)
        .value("Red", TColour::Red)
        .value("Yellow", TColour::Yellow)
        .value("Lime", TColour::Lime);
    enum_<TControl>("TControl")
        .value("None", TControl::None)
        .value("ActionButton", TControl::ActionButton)
        .value("AnswerFS", TControl::AnswerFS)
        .value("AnswerMP", TControl::AnswerMP)
        .value("AnswerFP", TControl::AnswerFP)
        .value("MenuNew", TControl::MenuNew)
        .value("MenuReview", TControl::MenuReview);
    enum_<TStepKind>("TStepKind")
        .value("Announce", TStepKind::Announce)
        .value("Message", TStepKind::Message)
        .value("Focus", TStepKind::Focus)
        .value("SelectAll", TStepKind::SelectAll)
        .value("ResetFields", TStepKind::ResetFields)
        .value("EnableAction", TStepKind::EnableAction)
        .value("Explain", TStepKind::Explain);
    enum_<TMessageIcon>("TMessageIcon")
        .value("Information", TMessageIcon::Information)
        .value("Error", TMessageIcon::Error);
    enum_<TEntry>("TEntry")
        .value("Keyboard", TEntry::Keyboard)
        .value("Pointer", TEntry::Pointer)
        .value("HandedBack", TEntry::HandedBack);

    // By ending: FS, MP, FP.
    value_array<TTicked>("TTicked")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>());
    value_array<TTyped>("TTyped")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>());

    value_object<TStep>("TStep")
        .field("kind", &TStep::Kind)
        .field("control", &TStep::Control)
        .field("icon", &TStep::Icon)
        .field("caption", &TStep::Caption)
        .field("text", &TStep::Text);
    value_object<TAnswerState>("TAnswerState")
        .field("text", &TAnswerState::Text)
        .field("enabled", &TAnswerState::Enabled)
        .field("red", &TAnswerState::Red)
        .field("reset", &TAnswerState::Reset)
        .field("ticked", &TAnswerState::Ticked);
    value_object<TScore>("TScore")
        .field("questions", &TScore::Questions)
        .field("correct", &TScore::Correct)
        .field("false", &TScore::False)
        .field("success", &TScore::Success)
        .field("colour", &TScore::SuccessColour);
    value_object<TWindowState> state("TWindowState");
    state.field("caption", &TWindowState::Caption)
        .field("actionEnabled", &TWindowState::ActionEnabled)
        .field("questionLabel", &TWindowState::QuestionLabel)
        .field("ms", &TWindowState::MS)
        .field("score", &TWindowState::Score)
        .field("reviewEnabled", &TWindowState::ReviewEnabled)
        .field("explainEnabled", &TWindowState::ExplainEnabled)
        .field("excludeRegularChecked", &TWindowState::ExcludeRegularChecked);
    ArrayField<&TWindowState::Answers>(state, "answers");
    ArrayField<&TWindowState::EvaluationLines>(state, "evaluationLines");
    ArrayField<&TWindowState::Steps>(state, "steps");
    value_object<TQuestionsBox>("TQuestionsBox")
        .field("caption", &TQuestionsBox::Caption)
        .field("prompt", &TQuestionsBox::Prompt)
        .field("text", &TQuestionsBox::Text)
        .field("range", &TQuestionsBox::Range);

    value_object<TOutcome>("TOutcome").field("ok", &TOutcome::Ok).field("text", &TOutcome::Text);
    value_object<TShownSection>("TShownSection")
        .field("number", &TShownSection::Number)
        .field("caption", &TShownSection::Caption);
    value_object<TShownExplanation> explanation("TShownExplanation");
    ArrayField<&TShownExplanation::Lines>(explanation, "lines");
    ArrayField<&TShownExplanation::Sections>(explanation, "sections");
    value_object<TControls> controls("TControls");
    ArrayField<&TControls::EndingTags>(controls, "endingTags");
    ArrayField<&TControls::AnswerNames>(controls, "answerNames");
    controls.field("msName", &TControls::MSName)
        .field("evaluationName", &TControls::EvaluationName);
    ArrayField<&TControls::ScoreNames>(controls, "scoreNames");
    ArrayField<&TControls::AccentIds>(controls, "accentIds");
    ArrayField<&TControls::AccentNames>(controls, "accentNames");
    value_object<TAbout>("TAbout").field("caption", &TAbout::Caption).field("text", &TAbout::Text);

    constant("listSizeLimit", static_cast<double>(kListSizeLimit));
    constant("helpSizeLimit", static_cast<double>(kHelpSizeLimit));
    function("controls", &Controls);
    function("about", &About);
    function("helpText", &HelpText);
    function("helpSectionLine", &HelpSectionLineOf);
    function(
        "errorReportText", +[](const std::string& message) { return ErrorReportText(message); });

    // The page's one drill, drawing from a generator seeded with the page's seed. Each
    // command returns the state to draw.
    class_<TDrill>("TDrill")
        .constructor(
            +[](uint32_t seed) { return new TDrill(SeededRandom(seed)); }, allow_raw_pointers())
        .function("openList", &OpenList)
        .function("action", &TDrill::Action)
        .function("new", &TDrill::New)
        .function("review", &TDrill::Review)
        .function("toggleEnding", &ToggleEnding)
        .function("toggleExcludeRegular", &TDrill::ToggleExcludeRegular)
        .property("questionsBox", &TDrill::QuestionsBox)
        .function("setQuestions", &SetQuestions)
        .function("accent", &TDrill::Accent)
        .function("enter", &Enter)
        .function("type", &Type)
        .function("explain", &TDrill::Explain)
        .property("explanation", &ExplanationOf)
        .property("state", &TDrill::State)
        // The list as the reader left it, for the differential check of the two cores.
        .property("adjCount", &AdjCount)
        .property("irregCount", &IrregCount)
        .property("questionsOption", &QuestionsOption)
        .function("entry", &Entry)
        .function("explainEntry", &ExplainEntry);
}
