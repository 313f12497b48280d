// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary judge as the teacher's workshop calls it, in a WebAssembly module of its own
// (atelier-core.js and .wasm; the learner's page never loads it): the list tool's reader,
// inflection, suggest, check and format, on the same French dictionary, with the tool's French
// messages. web/judge.js loads it with the dictionary; the page calls the Judge it gives.
//
// Every result is a whole value: plain JavaScript objects and arrays, nothing to delete. Texts
// cross as JavaScript strings (UTF-8 inside). A list may also be passed as a Uint8Array of its
// bytes, which are then read exactly as the tool reads a file. The kinds are Embind enums,
// compared by identity (`s.kind === judge.SuggestionKind.Senses`); their names are those below.
//
// The JavaScript API (what judge.js's Judge exposes, method for method):
//
//   judge.limits -> { listSize, wordColumns, femColumn, plurColumn }
//       The reader's limits: a list larger than listSize bytes is refused; the word fills
//       wordColumns (20) characters, the codes stand in femColumn (21) and plurColumn (23).
//
//   judge.readList(list) -> { ok, message, entries, irregular, lines }
//       The list (string or Uint8Array) read as the program reads adjectifs.txt. ok false:
//       message says why (a list over the limit), and lines and entries are empty. lines:
//       every line in order, comments and blank lines kept:
//         { number, kind: LineKind.Entry|Empty|Comment|TooShort, text, end, entry }
//       number from 1 as an editor counts; text without its end; end '\n', '\r\n', '\r', ''
//       for a last line without one, or for the line a Ctrl-Z ends, the Ctrl-Z and all after;
//       entry: the entry's index for an Entry line, -1 otherwise. The texts and ends of all
//       lines, in order, give back the whole list (but for a byte-order mark before it, which
//       the reader leaves out). entries: [{ word, fem, plur, forms,
//       irregular, line }] with forms { fs, mp, fp } as the program asks them; fem and plur are
//       each the code as one character (a byte that is part of a letter is U+FFFD). irregular:
//       the count of irregular entries.
//
//   judge.forms(word, fem, plur) -> { fs, mp, fp }
//       The three forms that the word with that code pair gives (empty where it gives none).
//
//   judge.entryLine(word, fem, plur) -> string
//       The entry line laid out: the word filled to its 20 characters, the codes in columns 21
//       and 23, no line end.
//
//   judge.candidates(word) -> [{ fem, plur, forms, line, complete, attested, sameAs }]
//       Every code pair the rules tell apart, simplest first, as suggest tries them: its
//       forms, its laid-out line, complete (no form empty), attested (the dictionary attests
//       all four forms), sameAs (the index of a simpler pair giving the same forms, or -1).
//
//   judge.suggest(word) -> Suggestion
//       What `flexalia-list suggest WORD` finds:
//         { kind, word, pairs, dictionaryForms, reasons, lemmas, otherForms,
//           otherFormsGivenByAPair, why, text }
//       kind: SuggestionKind.
//         Fits           one pair fits (pairs[0])
//         Senses         several pairs fit with other forms, one a sense (marron): pairs
//         NoPairFits     none fits (bref): dictionaryForms { fs, mp, fp } (each form's spellings
//                        joined by "/"), reasons (why, one text each)
//         NotAnAdjective the dictionary knows it, not as an adjective
//         SmallLetters   the dictionary has it only in small letters (Heureux)
//         FiledElsewhere an adjective filed under other words (vieil): lemmas
//         Unknown        the dictionary does not know it (bon marché)
//         TooLong        longer than the word column
//         Empty          nothing but blanks
//       word: the word trimmed. pairs: [{ fem, plur, forms, line }]. otherForms: with Fits and
//       Senses, the spellings the dictionary also has that no fitting pair gives (maligne,
//       fraiche), and otherFormsGivenByAPair whether some other pair gives one. why: the
//       tool's one-line reason for every kind but Fits, Senses and Empty. text: exactly the
//       lines `flexalia-list suggest` prints for the word (entry and comment lines a list may
//       hold).
//
//   judge.check(list) -> { ok, message, lines, counts, summary, text }
//       What `flexalia-list check` finds in the list (string or Uint8Array). ok false: message
//       says why the list was not read. lines, in the list's order, one for every entry and
//       for every line the program skips (TooShort); comments and blank lines are not among
//       them:
//         { number, kind: LineKind.Entry|TooShort, entry, fault, word, fem, plur, forms,
//           noWord, emptyForm, misaligned, laidOut, unattested, repeat, sameLines,
//           otherLines, notes, text }
//       fault: the line is marked "!" (anything but a word repeated with the same forms).
//       noWord, emptyForm: no learner can answer it. misaligned: the codes stand out of their
//       columns, and laidOut is the line as format lays it out ('' where no layout can be
//       told). unattested: the dictionary does not attest the forms (notes say what it has).
//       repeat: Repeat.None, Repeat.SameForms (a remark) or Repeat.OtherForms (a fault), with
//       sameLines and otherLines the line numbers of the word's other entries. notes: the
//       tool's remarks on the line, one text each; text: the line as the tool prints it.
//       counts: { entries, irregular, emptyForm, tooShort, misaligned, unattested, doubled,
//       repeated, sound }; summary: the tool's closing line; text: all the tool prints (the
//       lines and the summary).
//
//   judge.format(list) -> { bytes, text, fixes, unsettled }
//       The list laid out exactly as `flexalia-list format` lays it out: bytes (a Uint8Array,
//       UTF-8 without a byte-order mark, to save as adjectifs.txt) and the same as text.
//       fixes: [{ number, kind: FixKind.Rewritten|Unreadable, line, why, message }] each line
//       laid out (line) or left as it is (why), with message the tool's line about it.
//       unsettled: some line could not be laid out.
//
//   judge.adjectives() -> [string]
//       Every masculine singular adjective of the dictionary's word list, in its order.
//
//   judge.participles() -> [string]
//       Every masculine singular past participle that agrees, which the judge takes as an
//       adjective too ("rusé" of "ruser", invariable, is none), in the order of their verbs.
//
// All texts (notes, reasons, why, text, summary, messages) are the tool's, in French, from its
// catalogue src/tools/po/fr.po compiled into this module, byte for byte but for a control
// character of a word or a list, which the tool spells out ("\x1B") for its terminal and which
// stays as it is here. The reader's messages for a list it refuses are the program's own, as
// the learner's page shows them; the module's own, for a dictionary it cannot read, French.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "data/adjectives.h"
#include "error.h"
#include "inflection/inflect.h"
#include "judge/check.h"
#include "judge/dictionary.h"
#include "judge/format.h"
#include "judge/suggest.h"

using emscripten::val;
using namespace flexalia;

// The compiled French catalogue (generated from src/tools/po/fr.po at build time).
extern const unsigned char kFrenchCatalogue[];
extern const std::size_t kFrenchCatalogueSize;

namespace {

std::unique_ptr<TFrenchDictionary> Dictionary;

// The dictionary the workshop loaded; a call that needs it before then is a fault of the page.
// The module's own messages are the workshop's, in French.
TFrenchDictionary& Loaded() {
    if (!Dictionary) {
        throw TError("le dictionnaire n’est pas chargé");
    }
    return *Dictionary;
}

// A code as one character: its byte where that is a character of its own, U+FFFD where it is
// part of a letter.
std::string CodeText(char code) {
    return static_cast<unsigned char>(code) < 0x80 ? std::string(1, code) : "\uFFFD";
}

// The code a text gives: its first byte, as the reader takes the first byte of its column; a
// blank where there is none.
char CodeOf(const std::string& text) {
    return text.empty() ? ' ' : text.front();
}

template <typename T, typename TMake> val Array(const std::vector<T>& items, TMake make) {
    val array = val::array();
    for (const T& item : items) {
        array.call<void>("push", make(item));
    }
    return array;
}

val Strings(const std::vector<std::string>& items) {
    return Array(items, [](const std::string& item) { return val(item); });
}

val Numbers(const std::vector<int32_t>& items) {
    return Array(items, [](int32_t item) { return val(item); });
}

// A code pair of a word with its forms and its line.
val PairValue(const TAdjective& entry) {
    val value = val::object();
    value.set("fem", CodeText(entry.FemCode));
    value.set("plur", CodeText(entry.PlurCode));
    value.set("forms", InflectAdjective(entry));
    value.set("line", EntryLine(entry));
    return value;
}

val Failed(const std::string& message) {
    val value = val::object();
    value.set("ok", false);
    value.set("message", message);
    value.set("lines", val::array());
    return value;
}

void Load(const std::string& aff, const std::string& dic) {
    // Hunspell and the word list read files: the two are written to the module's own memory
    // file system for the while of the reading, then taken away.
    const std::string affPath = "/fr.aff";
    const std::string dicPath = "/fr.dic";
    for (const auto& [path, bytes] : {std::pair{affPath, &aff}, std::pair{dicPath, &dic}}) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out.flush()) {
            throw TError("le dictionnaire n’a pas pu être mis en mémoire");
        }
    }
    auto dictionary = std::make_unique<TFrenchDictionary>(affPath, dicPath);
    std::remove(affPath.c_str());
    std::remove(dicPath.c_str());
    // As the tool does: a dictionary that does not know the commonest adjective did not load.
    if (!dictionary->IsAdjective("grand")) {
        throw TError("ces fichiers ne sont pas le dictionnaire français avec ses analyses");
    }
    Dictionary = std::move(dictionary);
}

val Limits() {
    val value = val::object();
    value.set("listSize", static_cast<double>(kListSizeLimit));
    value.set("wordColumns", kWordColumns);
    value.set("femColumn", kFemColumn);
    value.set("plurColumn", kPlurColumn);
    return value;
}

val ReadList(const std::string& content) {
    TAdjectives list;
    int32_t count = 0;
    int32_t irregular = 0;
    val lines = val::array();
    std::vector<int32_t> entryLines; // by entry, its line's number
    try {
        ParseAdjectives(content, list, count, irregular, [&](const TListLine& line) {
            if (line.Kind == TLineKind::Entry) {
                entryLines.push_back(line.Number);
            }
            val value = val::object();
            value.set("number", line.Number);
            value.set("kind", line.Kind);
            value.set("text", std::string(line.Text));
            value.set("end", std::string(line.End));
            value.set("entry", line.Entry);
            lines.call<void>("push", value);
        });
    } catch (const TError& error) {
        val failed = Failed(error.what());
        failed.set("entries", val::array());
        return failed;
    }
    val entries = val::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TAdjective& entry = list[i];
        val value = val::object();
        value.set("line", entryLines[i]);
        value.set("word", entry.MS);
        value.set("fem", CodeText(entry.FemCode));
        value.set("plur", CodeText(entry.PlurCode));
        value.set("forms", InflectAdjective(entry));
        value.set("irregular", !IsRegular(entry));
        entries.call<void>("push", value);
    }
    val value = val::object();
    value.set("ok", true);
    value.set("message", std::string());
    value.set("entries", entries);
    value.set("irregular", irregular);
    value.set("lines", lines);
    return value;
}

TForms Forms(const std::string& word, const std::string& fem, const std::string& plur) {
    return InflectAdjective({word, CodeOf(fem), CodeOf(plur)});
}

std::string Line(const std::string& word, const std::string& fem, const std::string& plur) {
    return EntryLine({word, CodeOf(fem), CodeOf(plur)});
}

val Candidates(const std::string& word) {
    TFrenchDictionary& dictionary = Loaded();
    const std::vector<TAdjective> entries = CandidateEntries(word);
    std::vector<TForms> forms;
    val candidates = val::array();
    for (const TAdjective& entry : entries) {
        forms.push_back(InflectAdjective(entry));
        const TForms& given = forms.back();
        int sameAs = -1;
        for (std::size_t i = 0; i + 1 < forms.size() && sameAs < 0; ++i) {
            sameAs = forms[i] == given ? static_cast<int>(i) : -1;
        }
        const bool complete = !given.FS.empty() && !given.MP.empty() && !given.FP.empty();
        val value = PairValue(entry);
        value.set("complete", complete);
        value.set("attested", complete && dictionary.Attests(entry, given));
        value.set("sameAs", sameAs);
        candidates.call<void>("push", value);
    }
    return candidates;
}

val SuggestWord(const std::string& word) {
    const TSuggestion suggestion = Suggest(Loaded(), word);
    val value = val::object();
    value.set("kind", suggestion.Kind);
    value.set("word", suggestion.Word);
    value.set("pairs", Array(suggestion.Entries, PairValue));
    value.set("dictionaryForms", suggestion.DictionaryForms);
    value.set("reasons", Strings(suggestion.Reasons));
    value.set("lemmas", Strings(suggestion.Lemmas));
    value.set("otherForms", Strings(suggestion.OtherForms));
    value.set("otherFormsGivenByAPair", suggestion.OtherFormsGivenByAPair);
    value.set("why", WhyNoCodes(suggestion));
    value.set("text", ShowSuggestion(suggestion));
    return value;
}

val CheckedLineValue(const TCheckedLine& line) {
    const TAdjective& entry = line.Adjective;
    val value = val::object();
    value.set("number", line.Number);
    value.set("kind", line.Skipped ? TLineKind::TooShort : TLineKind::Entry);
    value.set("entry", line.Entry);
    value.set("fault", line.Fault);
    value.set("word", line.Skipped ? std::string() : entry.MS);
    value.set("fem", line.Skipped ? std::string() : CodeText(entry.FemCode));
    value.set("plur", line.Skipped ? std::string() : CodeText(entry.PlurCode));
    value.set("forms", line.Skipped ? TForms{} : InflectAdjective(entry));
    value.set("noWord", line.NoWord);
    value.set("emptyForm", line.EmptyForm);
    value.set("misaligned", line.Misaligned);
    value.set("laidOut", line.LaidOut);
    value.set("unattested", line.Unattested);
    value.set("repeat", line.Repeat);
    value.set("sameLines", Numbers(line.SameLines));
    value.set("otherLines", Numbers(line.OtherLines));
    value.set("notes", Strings(line.Notes));
    value.set("text", line.Text);
    return value;
}

val CountsValue(const TCheckCounts& counts) {
    val value = val::object();
    value.set("entries", counts.Entries);
    value.set("irregular", counts.Irregular);
    value.set("emptyForm", counts.EmptyForm);
    value.set("tooShort", counts.TooShort);
    value.set("misaligned", counts.Misaligned);
    value.set("unattested", counts.Unattested);
    value.set("doubled", counts.Doubled);
    value.set("repeated", counts.Repeated);
    value.set("sound", counts.Sound());
    return value;
}

val CheckText(const std::string& content) {
    val lines = val::array();
    std::string text;
    TCheckCounts counts;
    try {
        counts = CheckContent(content, &Loaded(), [&](const TCheckedLine& line) {
            lines.call<void>("push", CheckedLineValue(line));
            text += line.Text;
        });
    } catch (const TError& error) {
        return Failed(error.what());
    }
    const std::string summary = CheckSummary(counts);
    val value = val::object();
    value.set("ok", true);
    value.set("message", std::string());
    value.set("lines", lines);
    value.set("counts", CountsValue(counts));
    value.set("summary", summary);
    value.set("text", text + summary);
    return value;
}

// A byte array of its own, which outlives the module's memory growing.
val Bytes(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

val Format(const std::string& content) {
    val fixes = val::array();
    bool unsettled = false;
    const std::string formatted = FormattedList(content, [&](const TLineFix& fix) {
        const bool rewritten = fix.Kind == TLineFix::TKind::Rewritten;
        unsettled = unsettled || !rewritten;
        val value = val::object();
        value.set("number", fix.Number);
        value.set("kind", fix.Kind);
        value.set("line", fix.Line);
        value.set("why", fix.Why);
        value.set("message", FixMessage(fix));
        fixes.call<void>("push", value);
    });
    val value = val::object();
    value.set("bytes", Bytes(formatted));
    value.set("text", formatted);
    value.set("fixes", fixes);
    value.set("unsettled", unsettled);
    return value;
}

val Adjectives() {
    return Strings(Loaded().Adjectives());
}

val Participles() {
    return Strings(Loaded().Participles());
}

// `Work` as JavaScript calls it: what it throws becomes an Error with its message.
template <auto Work> struct TGuarded;
template <typename TResult, typename... TArguments, TResult (*Work)(TArguments...)>
struct TGuarded<Work> {
    static TResult Call(TArguments... arguments) {
        try {
            return Work(arguments...);
        } catch (const std::exception& error) {
            val::global("Error").new_(std::string(error.what())).throw_();
        }
    }
};

// The tool's French from the start, before any text is asked for.
const bool kInFrench = [] {
    SetTranslation(CatalogueTranslation(
        {reinterpret_cast<const char*>(kFrenchCatalogue), kFrenchCatalogueSize}));
    return true;
}();

} // namespace

EMSCRIPTEN_BINDINGS(flexalia_judge) {
    using emscripten::enum_;
    using emscripten::function;
    enum_<TLineKind>("LineKind")
        .value("Entry", TLineKind::Entry)
        .value("Empty", TLineKind::Empty)
        .value("Comment", TLineKind::Comment)
        .value("TooShort", TLineKind::TooShort);
    using TKind = TSuggestion::TKind;
    enum_<TKind>("SuggestionKind")
        .value("Fits", TKind::Fits)
        .value("Senses", TKind::Senses)
        .value("NoPairFits", TKind::NoPairFits)
        .value("NotAnAdjective", TKind::NotAnAdjective)
        .value("SmallLetters", TKind::SmallLetters)
        .value("FiledElsewhere", TKind::FiledElsewhere)
        .value("Unknown", TKind::Unknown)
        .value("TooLong", TKind::TooLong)
        .value("Empty", TKind::Empty);
    enum_<TRepeat>("Repeat")
        .value("None", TRepeat::None)
        .value("SameForms", TRepeat::SameForms)
        .value("OtherForms", TRepeat::OtherForms);
    emscripten::value_object<TForms>("Forms")
        .field("fs", &TForms::FS)
        .field("mp", &TForms::MP)
        .field("fp", &TForms::FP);
    enum_<TLineFix::TKind>("FixKind")
        .value("Rewritten", TLineFix::TKind::Rewritten)
        .value("Unreadable", TLineFix::TKind::Unreadable);
    function("load", &TGuarded<Load>::Call);
    function("limits", &TGuarded<Limits>::Call);
    function("readList", &TGuarded<ReadList>::Call);
    function("forms", &TGuarded<Forms>::Call);
    function("entryLine", &TGuarded<Line>::Call);
    function("candidates", &TGuarded<Candidates>::Call);
    function("suggest", &TGuarded<SuggestWord>::Call);
    function("check", &TGuarded<CheckText>::Call);
    function("format", &TGuarded<Format>::Call);
    function("adjectives", &TGuarded<Adjectives>::Call);
    function("participles", &TGuarded<Participles>::Call);
}
