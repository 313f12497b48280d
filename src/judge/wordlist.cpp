// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/wordlist.h"

#include <algorithm>
#include <utility>

#include "file/readfile.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// A dictionary's files take a few megabytes; one larger than this is no dictionary.
constexpr std::size_t kDictionaryFileLimit = std::size_t{256} << 20;

// The whole file, or nothing when it cannot be read whole. Read at once: copied through a
// stream buffer, it took 80 ms of the workshop's start in WebAssembly.
std::string Slurp(const std::string& path) {
    TFileContent content = ReadFileContent(path, kDictionaryFileLimit);
    return content ? std::move(content.Bytes) : std::string();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) {
            ++end;
        }
        if (end > at) {
            fields.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return fields;
}

// Calls `take` with each line of `text`, without its end.
template <typename TTake> void EachLine(std::string_view text, TTake take) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        take(text.substr(at, end - at));
        at = end + 1;
    }
}

using TFlagType = TWordList::TFlagType;

TFlagType FlagTypeNamed(std::string_view name) {
    if (name == "long") {
        return TFlagType::Long;
    }
    if (name == "num") {
        return TFlagType::Number;
    }
    if (name == "UTF-8") {
        return TFlagType::Utf8;
    }
    return TFlagType::Char;
}

// Calls `take` with each flag of `flags`, written as `type` says, until it returns true; true
// when it did.
template <typename TTake> bool AnyFlag(TFlagType type, std::string_view flags, TTake take) {
    std::size_t at = 0;
    while (at < flags.size()) {
        std::size_t size = 1;
        if (type == TFlagType::Long) {
            size = 2;
        } else if (type == TFlagType::Utf8) {
            size = CharSize(flags, at);
        } else if (type == TFlagType::Number) {
            size = std::min(flags.find(',', at), flags.size()) - at;
        }
        if (at + size > flags.size()) {
            break; // half a long flag
        }
        if (size > 0 && take(flags.substr(at, size))) {
            return true;
        }
        at += size + (type == TFlagType::Number ? 1 : 0);
    }
    return false;
}

bool HasFlag(TFlagType type, std::string_view flags, std::string_view flag) {
    return !flag.empty() &&
           AnyFlag(type, flags, [&](std::string_view each) { return each == flag; });
}

// "0" stands for nothing to strip or to add; flags after "/" belong to prefixes, which make
// no form a list asks for.
std::string_view Affix(std::string_view field) {
    field = field.substr(0, field.find('/'));
    return field == "0" ? std::string_view() : field;
}

// A rule's condition, one element a character: a letter, "." for any, or a bracketed set.
std::vector<std::string_view> ConditionElements(std::string_view condition) {
    std::vector<std::string_view> elements;
    if (condition == ".") {
        return elements;
    }
    std::size_t at = 0;
    while (at < condition.size()) {
        std::size_t size = CharSize(condition, at);
        if (condition[at] == '[') {
            const std::size_t close = condition.find(']', at);
            size = (close == std::string_view::npos ? condition.size() : close + 1) - at;
        }
        elements.push_back(condition.substr(at, size));
        at += size;
    }
    return elements;
}

bool ElementMatches(std::string_view element, std::string_view character) {
    if (element == ".") {
        return true;
    }
    if (element.front() != '[') {
        return element == character;
    }
    std::string_view set = element.substr(1, element.size() - 2);
    const bool negated = !set.empty() && set.front() == '^';
    if (negated) {
        set.remove_prefix(1);
    }
    bool found = false;
    for (std::size_t at = 0; at < set.size() && !found; at += CharSize(set, at)) {
        found = set.substr(at, CharSize(set, at)) == character;
    }
    return found != negated;
}

// The condition holds for the last characters of the word.
bool ConditionHolds(const std::vector<std::string_view>& condition, std::string_view word) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < word.size(); at += CharSize(word, at)) {
        characters.push_back(word.substr(at, CharSize(word, at)));
    }
    if (condition.size() > characters.size()) {
        return false;
    }
    const std::size_t first = characters.size() - condition.size();
    for (std::size_t i = 0; i < condition.size(); ++i) {
        if (!ElementMatches(condition[i], characters[first + i])) {
            return false;
        }
    }
    return true;
}

} // namespace

TWordList::TWordList(const std::string& affPath, const std::string& dicPath)
    : Aff_(Slurp(affPath)), Dic_(Slurp(dicPath)) {
    ReadRules();
    ReadEntries();
}

void TWordList::ReadRules() {
    EachLine(Aff_, [&](std::string_view line) {
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() == 2 && fields[0] == "FLAG") {
            FlagType_ = FlagTypeNamed(fields[1]);
        } else if (fields.size() == 2 && fields[0] == "NEEDAFFIX") {
            NeedAffix_ = fields[1];
        } else if (fields.size() == 2 && fields[0] == "FORBIDDENWORD") {
            Forbidden_ = fields[1];
        } else if (fields.size() >= 4 && fields[0] == "SFX") {
            // The first line of a flag is its header (flag, cross product, count of rules).
            const auto [rules, isHeader] = Suffixes_.try_emplace(fields[1]);
            if (isHeader || fields.size() < 5) {
                return;
            }
            rules->second.push_back({Affix(fields[2]),
                                     Affix(fields[3]),
                                     ConditionElements(fields[4]),
                                     {fields.begin() + 5, fields.end()}});
        }
    });
}

void TWordList::ReadEntries() {
    bool first = true;
    Entries_.reserve(static_cast<std::size_t>(std::count(Dic_.begin(), Dic_.end(), '\n')));
    EachLine(Dic_, [&](std::string_view line) {
        if (std::exchange(first, false)) {
            return; // the number of entries
        }
        std::size_t end = 0;
        while (end < line.size() && !IsBlank(line[end])) {
            ++end;
        }
        const std::string_view head = line.substr(0, end);
        const std::size_t slash = head.find('/');
        const std::string_view word = head.substr(0, slash);
        if (word.empty()) {
            return;
        }
        const std::string_view flags =
            slash == std::string_view::npos ? std::string_view() : head.substr(slash + 1);
        const std::string_view tags = line.substr(end);
        // A form listed whole ("analystes-programmeurs") names the stem it is filed under.
        std::string_view stem = word;
        if (const std::size_t at = tags.find("st:"); at != std::string_view::npos) {
            stem = Fields(tags.substr(at + 3)).front();
        }
        if (!stem.empty()) {
            Entries_.push_back({stem, word, flags, tags});
        }
    });
    std::stable_sort(Entries_.begin(), Entries_.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Stem < b.Stem; });
}

std::span<const TWordList::TEntry> TWordList::EntriesOf(std::string_view stem) const {
    const auto [from, to] =
        std::equal_range(Entries_.begin(), Entries_.end(), TEntry{stem, {}, {}, {}},
                         [](const TEntry& a, const TEntry& b) { return a.Stem < b.Stem; });
    // By pointer and count: emscripten's standard library has no span of two iterators.
    return {Entries_.data() + (from - Entries_.begin()), static_cast<std::size_t>(to - from)};
}

bool TWordList::Heads(std::string_view word) const {
    const std::span<const TEntry> entries = EntriesOf(word);
    return std::any_of(entries.begin(), entries.end(), [&](const TEntry& entry) {
        return !HasFlag(FlagType_, entry.Flags, Forbidden_);
    });
}

std::vector<TWordForm> TWordList::Forms(std::string_view word) const {
    std::vector<TWordForm> forms;
    for (const TEntry& filed : EntriesOf(word)) {
        const TEntry* const entry = &filed;
        if (HasFlag(FlagType_, entry->Flags, Forbidden_)) {
            continue;
        }
        const std::string_view base = entry->Word;
        const std::vector<std::string_view> entryTags = Fields(entry->Tags);
        if (!HasFlag(FlagType_, entry->Flags, NeedAffix_)) {
            forms.push_back({std::string(base), entryTags});
        }
        AnyFlag(FlagType_, entry->Flags, [&](std::string_view flag) {
            const auto rules = Suffixes_.find(flag);
            if (rules == Suffixes_.end()) {
                return false;
            }
            for (const TRule& rule : rules->second) {
                if (!base.ends_with(rule.Strip) || !ConditionHolds(rule.Condition, base)) {
                    continue;
                }
                TWordForm form{std::string(base.substr(0, base.size() - rule.Strip.size())),
                               entryTags};
                form.Form.append(rule.Add);
                form.Tags.insert(form.Tags.end(), rule.Tags.begin(), rule.Tags.end());
                forms.push_back(std::move(form));
            }
            return false;
        });
    }
    return forms;
}

std::vector<std::string> TWordList::Adjectives() const {
    std::vector<const TEntry*> entries;
    for (const TEntry& entry : Entries_) {
        const std::vector<std::string_view> tags = Fields(entry.Tags);
        const auto has = [&](std::string_view tag) {
            return std::find(tags.begin(), tags.end(), tag) != tags.end();
        };
        if (has("po:adj") && !has("is:fem") && !has("is:pl")) {
            entries.push_back(&entry);
        }
    }
    // Back in the list's order.
    std::sort(entries.begin(), entries.end(),
              [](const TEntry* a, const TEntry* b) { return a->Tags.data() < b->Tags.data(); });
    std::vector<std::string> words;
    for (const TEntry* entry : entries) {
        words.emplace_back(entry->Word);
    }
    return words;
}

std::vector<std::string> TWordList::Verbs() const {
    std::vector<std::string> verbs;
    for (const TEntry& entry : Entries_) {
        // Verbs' tags name their group: "po:v1_it_q__a"; the entries of a stem stand together.
        if (entry.Tags.find("po:v") != std::string_view::npos &&
            (verbs.empty() || verbs.back() != entry.Stem)) {
            verbs.emplace_back(entry.Stem);
        }
    }
    return verbs;
}

} // namespace flexalia
