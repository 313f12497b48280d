// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French dictionary as a judge of list entries: a form counts as attested when the
// dictionary gives it as an adjective or a past participle of the right gender and number,
// filed under the entry's masculine singular. The invariable participle of a verb that takes
// no object ("rusé" of "ruser") is no form of an adjective. Both the list tool and the test of the
// delivered list judge through here, so that they cannot disagree.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "judge/wordlist.h"

class Hunspell;

namespace flexalia {

// One of the four forms of an entry, with the gender and number the dictionary must give it.
struct TSlot {
    std::string_view Label;  // "MS", "FS", "MP", "FP"
    std::string_view Gender; // "is:mas" or "is:fem"; "is:epi" always fits
    std::string_view Number; // "is:sg" or "is:pl"; "is:inv" always fits
};
inline constexpr TSlot kSlotMS{"MS", "is:mas", "is:sg"};
inline constexpr TSlot kSlotFS{"FS", "is:fem", "is:sg"};
inline constexpr TSlot kSlotMP{"MP", "is:mas", "is:pl"};
inline constexpr TSlot kSlotFP{"FP", "is:fem", "is:pl"};

// Where the dictionary files a form under a lemma of its own instead of under the masculine
// singular. Each stands for one word and for the forms it names only, and only that lemma is
// accepted besides the masculine singular; part of speech, gender and number still count.
struct TLemmaException {
    std::string_view MS;
    std::string_view Forms; // the labels of the forms concerned, e.g. "FS FP"
    std::string_view Lemma;
    std::string_view Reason;
};
std::span<const TLemmaException> LemmaExceptions();

// True when `labels` (e.g. "FS FP") names `label`.
bool NamesLabel(std::string_view labels, std::string_view label);

// The four forms of an entry in their order: the masculine singular, then the three asked.
inline constexpr std::array<TSlot, 4> kSlots{kSlotMS, kSlotFS, kSlotMP, kSlotFP};

// What the dictionary says of one form of an entry.
struct TFormVerdict {
    bool Attested = false;
    bool ByException = false; // attested under the lemma of its own that LemmaExceptions names
};

class TFrenchDictionary {
public:
    // Loads the dictionary from its two files; the caller has checked that they exist.
    TFrenchDictionary(const std::string& affPath, const std::string& dicPath);
    ~TFrenchDictionary();
    TFrenchDictionary(const TFrenchDictionary&) = delete;
    TFrenchDictionary& operator=(const TFrenchDictionary&) = delete;

    // Looks for fr.aff and fr.dic (or fr_FR) in the hunspell folder of each data folder
    // ($XDG_DATA_DIRS, by default /usr/local/share and /usr/share). Without them, `whyNot`
    // says in one line what is missing and where it was looked for.
    static std::unique_ptr<TFrenchDictionary> Open(std::string& whyNot);

    // The dictionary knows the word at all (as any part of speech).
    bool Knows(const std::string& word);

    // The word is an adjective or past participle in the masculine singular.
    bool IsAdjective(const std::string& ms);

    // The dictionary takes the word only because its capitals fold to small letters ("Heureux"),
    // not as a word of its own written so ("BCBG").
    bool KnowsOnlyInSmallLetters(const std::string& word);

    // The words under which the dictionary files `ms` as a masculine singular adjective or past
    // participle (for a participle, its verb).
    std::vector<std::string> Lemmas(const std::string& ms);

    // The dictionary files `ms` as a masculine singular under `ms` itself (or, for a past
    // participle, under its verb): the word can head an entry.
    bool AttestsWord(const std::string& ms);

    // The form is attested in the slot for the masculine singular `ms`.
    bool AttestsForm(const std::string& form, const TSlot& slot, const std::string& ms);

    // All four forms of the entry are attested.
    bool Attests(const TAdjective& entry, const TForms& forms);

    // Every form of the entry judged, in the order of kSlots.
    std::array<TFormVerdict, 4> Judge(const TAdjective& entry, const TForms& forms);

    // The forms that the dictionary gives `ms` for one slot, in its own order: every spelling
    // filed under the word (and under the lemma of its own that LemmaExceptions names), then
    // those of `candidates` that are attested and not among them.
    std::vector<std::string> Forms(const std::string& ms, const TSlot& slot,
                                   const std::vector<std::string>& candidates = {});

    // Every masculine singular adjective of the word list (TWordList::Adjectives).
    std::vector<std::string> Adjectives() const { return Words_.Adjectives(); }

    // Every masculine singular past participle that agrees (not "rusé" of "ruser"), in the
    // order of their verbs: the words the judge takes as adjectives besides Adjectives().
    std::vector<std::string> Participles() const;

private:
    const std::vector<TWordForm>& FiledForms(const std::string& ms, bool withVerbs);
    std::vector<std::string> Verbs(const std::string& ms);
    bool Agrees(const std::string& form, const TSlot& slot, const std::string& ms,
                bool& usedException);

    std::unique_ptr<Hunspell> Hunspell_;
    TWordList Words_;
    // The forms filed under the word last judged: a check asks for one word's forms four
    // times in a row, and suggest for some thirty. Its verbs' forms are added when a form is
    // not among its own, as telling its verbs takes the slower analysis.
    std::string FiledMS_;
    std::vector<TWordForm> Filed_;
    bool FiledVerbs_ = false;
};

// The word written with the keyboard's apostrophe wherever it has the typographic one (or
// the modifier letter): the dictionary takes them for the same letter, and lists the first.
std::string KeyboardApostrophes(std::string_view word);

// `form`, from the dictionary, with the apostrophes that `like` is written with.
std::string SpelledLike(std::string_view form, std::string_view like);

} // namespace flexalia
