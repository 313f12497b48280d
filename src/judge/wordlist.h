// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dictionary's own word list read as a lexicon: the entries headed by a word, and every
// form that their suffix rules give, each with the tags that the dictionary's analysis of it
// carries. The spelling checker generates one spelling of each form only and answers in
// tens of microseconds; reading its two files once gives every spelling, and a word's forms
// in a few microseconds, which a check of a long list needs.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flexalia {

// One form of a word with the tags of its analysis: the entry's ("po:adj") and the rule's
// ("is:fem is:sg"). The tags are views into the word list, which outlives them.
struct TWordForm {
    std::string Form;
    std::vector<std::string_view> Tags;
};

class TWordList {
public:
    // How the rules' flags are written, as the FLAG line of the rules says: one byte each (no
    // FLAG line), two ("long"), a decimal number, the numbers parted by commas ("num"), or one
    // character of UTF-8 ("UTF-8").
    enum class TFlagType { Char, Long, Number, Utf8 };

    // Reads the rules (.aff) and the entries (.dic); a file that cannot be read leaves the list
    // without rules or without entries.
    TWordList(const std::string& affPath, const std::string& dicPath);
    TWordList(const TWordList&) = delete;
    TWordList& operator=(const TWordList&) = delete;

    // Some entry is filed under `word`, spelled exactly so (with the keyboard's apostrophe, as
    // the list writes it): the entries headed by the word, but for those that name another stem.
    bool Heads(std::string_view word) const;

    // Every form that the entries filed under `word` give, in the list's order: each entry's
    // word itself (unless it takes a rule to make a word) and each rule of its flags that applies.
    std::vector<TWordForm> Forms(std::string_view word) const;

    // The words of the entries filed as adjectives that are neither feminine nor plural, in the
    // list's order: every masculine singular adjective the dictionary has, and a few more.
    std::vector<std::string> Adjectives() const;

    // The words under which verbs are filed (their infinitives), in the order of their stems.
    std::vector<std::string> Verbs() const;

private:
    struct TRule {
        std::string_view Strip;
        std::string_view Add;
        // One element a character: "a", "[aeo]", "[^e]", ".".
        std::vector<std::string_view> Condition;
        std::vector<std::string_view> Tags;
    };
    struct TEntry {
        std::string_view Stem; // the word it is filed under
        std::string_view Word;
        std::string_view Flags;
        std::string_view Tags;
    };

    void ReadRules();
    void ReadEntries();
    // The entries filed under `stem`, in the list's order.
    std::span<const TEntry> EntriesOf(std::string_view stem) const;

    std::string Aff_;
    std::string Dic_;
    std::unordered_map<std::string_view, std::vector<TRule>> Suffixes_; // by flag
    std::vector<TEntry> Entries_; // sorted by stem, in the list's order under each
    TFlagType FlagType_ = TFlagType::Char;
    std::string_view NeedAffix_; // the flag of a stem that is no word alone
    std::string_view Forbidden_;
};

} // namespace flexalia
