// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it: a few plain C functions (core.js wraps them), one for each
// command of the window model (TDrill) and for each other value the page takes. Every call
// returns one record, JSON text written here over the core's own structs, that the page reads
// with JSON.parse; the enums cross as the names the core gives them beside their declarations.
//
// The page stages the texts and bytes of a call in the argument buffers (flexalia_arg) before
// it makes the call; a string from the page comes as UTF-8, bytes as they stand. A call leaves
// its record in one result buffer (its address returned, its size by flexalia_result_size),
// which the next call replaces; a text from the core is written byte for byte, and the page's
// decoder turns what is not UTF-8 into U+FFFD. A TError comes back as an outcome with its
// message, never thrown into JavaScript.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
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

namespace {

static_assert(kReadFaultNames.size() == static_cast<std::size_t>(TReadFault::System) + 1);
static_assert(kColourNames.size() == static_cast<std::size_t>(TColour::Lime) + 1);
static_assert(kControlNames.size() == static_cast<std::size_t>(TControl::MenuReview) + 1);
static_assert(kStepKindNames.size() == static_cast<std::size_t>(TStepKind::Explain) + 1);
static_assert(kMessageIconNames.size() == static_cast<std::size_t>(TMessageIcon::Error) + 1);
static_assert(kEntryNames.size() == static_cast<std::size_t>(TEntry::HandedBack) + 1);

std::array<std::string, 4> Args; // a call's texts and bytes, staged by the page
std::string Result;              // the record of the latest call

// ---- The record's writer: each Put appends one JSON value to Result.

void Put(std::string_view text) {
    Result += '"';
    // Runs of characters that need no escape are appended whole.
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* at = run; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        Result.append(run, at);
        if (byte < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            Result += escaped;
        } else {
            Result += '\\';
            Result += *at;
        }
        run = at + 1;
    }
    Result.append(run, end);
    Result += '"';
}

void Put(const std::string& text) {
    Put(std::string_view(text));
}

void Put(bool value) {
    Result += value ? "true" : "false";
}

void Put(int32_t value) {
    Result += std::to_string(value);
}

// Bytes that need not be UTF-8, as an array of numbers.
struct TBytes {
    std::string_view Bytes;
};

void Put(TBytes bytes) {
    Result += '[';
    for (const char c : bytes.Bytes) {
        if (Result.back() != '[')
            Result += ',';
        Result += std::to_string(static_cast<unsigned char>(c));
    }
    Result += ']';
}

template <typename Enum, std::size_t N>
void PutName(const std::array<std::string_view, N>& names, Enum value) {
    Put(names[static_cast<std::size_t>(value)]);
}
void Put(TColour value) {
    PutName(kColourNames, value);
}
void Put(TControl value) {
    PutName(kControlNames, value);
}
void Put(TStepKind value) {
    PutName(kStepKindNames, value);
}
void Put(TMessageIcon value) {
    PutName(kMessageIconNames, value);
}

void Put(const TStep& step);
void Put(const TAnswerState& answer);
void Put(const TScore& score);
void Put(const TPiece& piece);
void Put(const TExplanationLine& line);
void Put(const TExplanationSection& section);

template <typename Item> void Put(const std::vector<Item>& items) {
    Result += '[';
    for (const Item& item : items) {
        if (Result.back() != '[')
            Result += ',';
        Put(item);
    }
    Result += ']';
}

// An object: `fields` puts its members with Field.
template <typename Fields> void Object(Fields fields) {
    Result += '{';
    fields();
    Result += '}';
}

template <typename Value> void Field(std::string_view name, const Value& value) {
    if (Result.back() != '{')
        Result += ',';
    Put(name);
    Result += ':';
    Put(value);
}

void Put(const TStep& step) {
    Object([&] {
        Field("kind", step.Kind);
        Field("control", step.Control);
        Field("icon", step.Icon);
        Field("caption", step.Caption);
        Field("text", step.Text);
    });
}

void Put(const TAnswerState& answer) {
    Object([&] {
        Field("text", answer.Text);
        Field("enabled", answer.Enabled);
        Field("red", answer.Red);
        Field("reset", answer.Reset);
        Field("ticked", answer.Ticked);
    });
}

void Put(const TPiece& piece) {
    Object([&] {
        Field("text", piece.Text);
        Field("differs", piece.Differs);
    });
}

void Put(const TExplanationLine& line) {
    Object([&] {
        Field("heading", line.Heading);
        Field("pieces", line.Pieces);
    });
}

void Put(const TExplanationSection& section) {
    Object([&] {
        Field("number", section.Number);
        Field("caption", ExplanationSectionCaption(section));
    });
}

void Put(const TScore& score) {
    Object([&] {
        Field("questions", score.Questions);
        Field("correct", score.Correct);
        Field("false", score.False);
        Field("success", score.Success);
        Field("colour", score.SuccessColour);
    });
}

void Put(const TWindowState& state) {
    Object([&] {
        Field("caption", state.Caption);
        Field("actionEnabled", state.ActionEnabled);
        Field("questionLabel", state.QuestionLabel);
        Field("ms", state.MS);
        Field("answers", state.Answers);
        Field("evaluationLines", state.EvaluationLines);
        Field("score", state.Score);
        Field("reviewEnabled", state.ReviewEnabled);
        Field("explainEnabled", state.ExplainEnabled);
        Field("excludeRegularChecked", state.ExcludeRegularChecked);
        Field("steps", state.Steps);
    });
}

// The record of a call: `put` writes it into Result, whose address the page is given.
template <typename Writer> const char* Record(Writer put) {
    Result.clear();
    put();
    return Result.data();
}

const char* State(const TWindowState& state) {
    return Record([&] { Put(state); });
}

// What a call that can fail gives: {ok, text}, the text its result or the message that says
// why not.
template <typename Work> const char* Outcome(Work work) {
    bool ok = true;
    std::string text;
    try {
        text = work();
    } catch (const std::exception& error) {
        ok = false;
        text = error.what();
    }
    return Record([&] {
        Object([&] {
            Field("ok", ok);
            Field("text", text);
        });
    });
}

// The value of an enum from its name, if it has that name.
template <typename Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return std::nullopt;
    return static_cast<Enum>(found - names.begin());
}

// The fault the page named; a name the core does not know is the page's own fault.
TReadFault FaultNamed(std::string_view name) {
    if (const auto fault = FromName<TReadFault>(kReadFaultNames, name))
        return *fault;
    throw TError("No such read fault: " + std::string(name));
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

// An explanation as its dialog shows it: its lines, {heading, pieces: [{text, differs}]},
// and a button for each section of the grammar help that teaches its rules, {number,
// caption}.
const char* Shown(const TExplanation& explanation) {
    return Record([&] {
        Object([&] {
            Field("lines", ExplanationLayout(explanation));
            Field("sections", ExplanationSections(explanation));
        });
    });
}

// The commands that name an ending type take its index; another number changes nothing.
bool IsEnding(int32_t ending) {
    return ending >= 0 && ending < static_cast<int32_t>(kEndings.size());
}

const TAdjective* EntryAt(const TDrill& drill, int32_t index) {
    const TAdjectives& list = drill.Exercise().Adjectives();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

} // namespace

extern "C" {

// The argument buffer `index`, made `size` bytes long for the page to fill.
EMSCRIPTEN_KEEPALIVE char* flexalia_arg(int32_t index, std::size_t size) {
    std::string& arg = Args.at(static_cast<std::size_t>(index));
    arg.resize(size);
    return arg.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t flexalia_result_size() {
    return Result.size();
}

// The files of the class that the page reads: the limits of the list and the help texts, and
// the grammar help's name, {listSizeLimit, grammarHelpFile, helpSizeLimit}.
EMSCRIPTEN_KEEPALIVE const char* flexalia_files() {
    return Record([] {
        Object([] {
            Field("listSizeLimit", static_cast<int32_t>(kListSizeLimit));
            Field("grammarHelpFile", std::string_view(kGrammarHelpFileName));
            Field("helpSizeLimit", static_cast<int32_t>(kHelpSizeLimit));
        });
    });
}

// The controls as the core names them: the answer fields by the tags of the ending types (in
// their order), the accent buttons by their object names (in the order of kAccents), and the
// name a screen reader gives each.
EMSCRIPTEN_KEEPALIVE const char* flexalia_controls() {
    std::vector<std::string> tags, answerNames, accentIds, accentNames;
    for (TEnding ending : kEndings) {
        tags.emplace_back(EndingTag(ending));
        answerNames.emplace_back(EndingName(ending));
    }
    for (const TAccent& accent : kAccents) {
        accentIds.emplace_back(accent.Id);
        accentNames.emplace_back(accent.Name);
    }
    const std::vector<std::string> scoreNames(kScoreNames.begin(), kScoreNames.end());
    return Record([&] {
        Object([&] {
            Field("endingTags", tags);
            Field("answerNames", answerNames);
            Field("msName", kMSName);
            Field("evaluationName", kEvaluationName);
            Field("scoreNames", scoreNames);
            Field("accentIds", accentIds);
            Field("accentNames", accentNames);
        });
    });
}

// The texts of the program information box.
EMSCRIPTEN_KEEPALIVE const char* flexalia_about() {
    return Record([] {
        Object([] {
            Field("caption", std::string_view(kProgramInformationCaption));
            Field("text", ProgramInformationText());
        });
    });
}

// The error report of the message in argument 0, as a string.
EMSCRIPTEN_KEEPALIVE const char* flexalia_error_report_text() {
    return Record([] { Put(ErrorReportText(Args[0])); });
}

// The help file named by argument 0, its fault's name in 1, its content in 2: the text to show,
// or why there is none.
EMSCRIPTEN_KEEPALIVE const char* flexalia_help_text() {
    return Outcome([] {
        const TFileContent file = FileOf(FaultNamed(Args[1]), std::move(Args[2]), kHelpSizeLimit);
        if (!file)
            throw TError(HelpFaultMessage(file.Fault, Args[0], file.Bytes));
        return DecodeShownText(file.Bytes);
    });
}

// The line of a help text (argument 0, its bytes) at which the section named by argument 1
// opens, as the help panel shows its lines; -1 when the text has no such section.
EMSCRIPTEN_KEEPALIVE int32_t flexalia_help_section_line() {
    const auto line = HelpSectionLine(DecodeLines(Args[0]), Args[1]);
    return line ? static_cast<int32_t>(*line) : -1;
}

// The page's drills, each drawing from a generator seeded with the page's seed.
EMSCRIPTEN_KEEPALIVE TDrill* flexalia_drill(uint32_t seed) {
    return new TDrill(SeededRandom(seed));
}

EMSCRIPTEN_KEEPALIVE void flexalia_drill_delete(TDrill* drill) {
    delete drill;
}

// The list file named by argument 0, its fault's name in 1, its content in 2: when the reader
// takes it, the drill's new list (its state is then the new exercise's); otherwise the reader's
// message, and nothing done. A file the learner `chose` must be a list, or the list in use
// stays.
EMSCRIPTEN_KEEPALIVE const char* flexalia_open_list(TDrill* drill, bool chose) {
    return Outcome([&] {
        const TFileContent file = FileOf(FaultNamed(Args[1]), std::move(Args[2]), kListSizeLimit);
        if (!file)
            throw TError(ListReadMessage(Args[0], file));
        TAdjectives list;
        int32_t count = 0;
        int32_t irregular = 0;
        ParseAdjectives(file.Bytes, list, count, irregular);
        if (const std::string none = NotAListMessage(Args[0], file.Bytes, count);
            chose && !none.empty())
            throw TError(none);
        drill->OpenList(std::move(list));
        return std::string();
    });
}

// The commands, each returning the state to draw.
EMSCRIPTEN_KEEPALIVE const char* flexalia_state(TDrill* drill) {
    return State(drill->State());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_action(TDrill* drill) {
    return State(drill->Action());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_new(TDrill* drill) {
    return State(drill->New());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_review(TDrill* drill) {
    return State(drill->Review());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_toggle_exclude_regular(TDrill* drill) {
    return State(drill->ToggleExcludeRegular());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_explain(TDrill* drill) {
    return State(drill->Explain());
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_accent(TDrill* drill, int32_t accent) {
    return State(drill->Accent(accent));
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_toggle_ending(TDrill* drill, int32_t ending) {
    return State(IsEnding(ending) ? drill->ToggleEnding(static_cast<TEnding>(ending))
                                  : drill->State());
}

// How the field was entered: the name of a TEntry in argument 0; another name changes nothing.
EMSCRIPTEN_KEEPALIVE const char* flexalia_enter(TDrill* drill, int32_t ending) {
    const auto entry = FromName<TEntry>(kEntryNames, Args[0]);
    return State(IsEnding(ending) && entry ? drill->Enter(static_cast<TEnding>(ending), *entry)
                                           : drill->State());
}

// The field's whole text in argument 0.
EMSCRIPTEN_KEEPALIVE const char* flexalia_type(TDrill* drill, int32_t ending) {
    return State(IsEnding(ending) ? drill->Type(static_cast<TEnding>(ending), std::move(Args[0]))
                                  : drill->State());
}

// The number-of-questions box: {caption, prompt, text, range}.
EMSCRIPTEN_KEEPALIVE const char* flexalia_questions_box(TDrill* drill) {
    const TQuestionsBox box = drill->QuestionsBox();
    return Record([&] {
        Object([&] {
            Field("caption", box.Caption);
            Field("prompt", box.Prompt);
            Field("text", box.Text);
            Field("range", box.Range);
        });
    });
}

// The box's text (argument 0) accepted by OK: the state then tells what it did; or the
// message of a text that is no number.
EMSCRIPTEN_KEEPALIVE const char* flexalia_set_questions(TDrill* drill) {
    return Outcome([&] {
        drill->SetQuestions(Args[0]);
        return std::string();
    });
}

EMSCRIPTEN_KEEPALIVE const char* flexalia_explanation(TDrill* drill) {
    return Shown(drill->Explanation());
}

// The list as the reader left it, for the differential check of the two cores:
// {adjCount, irregCount, questionsOption}.
EMSCRIPTEN_KEEPALIVE const char* flexalia_counts(TDrill* drill) {
    const TExercise& exercise = drill->Exercise();
    return Record([&] {
        Object([&] {
            Field("adjCount", exercise.AdjCount());
            Field("irregCount", exercise.IrregCount());
            Field("questionsOption", exercise.QuestionsOption());
        });
    });
}

// An entry of the list and the forms the rules give it, {ms, codes, forms}, byte for byte: a
// list's words need not be UTF-8.
EMSCRIPTEN_KEEPALIVE const char* flexalia_entry(TDrill* drill, int32_t index) {
    const TAdjective* entry = EntryAt(*drill, index);
    return Record([&] {
        Object([&] {
            if (entry == nullptr)
                return;
            const TForms forms = InflectAdjective(*entry);
            const std::string codes{entry->FemCode, entry->PlurCode};
            Field("ms", TBytes{entry->MS});
            Field("codes", TBytes{codes});
            Result += ",\"forms\":[";
            for (TEnding ending : kEndings) {
                if (Result.back() != '[')
                    Result += ',';
                Put(TBytes{forms.*kEndingTypes[ending].Form});
            }
            Result += ']';
        });
    });
}

// The explanation of the answers typed (arguments 0 to 2, by ending) for entry `index` of the
// list, the endings asked in the bits of `ticked`: the same text as for an answer of the
// exercise, without one.
EMSCRIPTEN_KEEPALIVE const char* flexalia_explain_entry(TDrill* drill, int32_t index,
                                                        int32_t ticked) {
    const TAdjective* entry = EntryAt(*drill, index);
    if (entry == nullptr)
        return Record([] { Result += R"({"lines":[],"sections":[]})"; });
    TTicked asked{};
    TTyped typed;
    for (TEnding ending : kEndings) {
        const auto i = static_cast<std::size_t>(ending);
        asked[ending] = (ticked >> i & 1) != 0;
        typed[ending] = std::move(Args[i]);
    }
    return Shown(ExplainAnswer(*entry, asked, typed));
}

} // extern "C"
