// SPDX-License-Identifier: GPL-3.0-or-later
// The delivered help texts tell the learner which form the program wants: every example in
// them ("beau → belle") must be exactly what the program asks for that word of the delivered
// list, and the sample list in the program help must read as the text says it does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "text/decode.h"

namespace {

using namespace flexalia;

const std::string kArrow = "\xE2\x86\x92"; // →

std::string ReadShared(const std::string& name) {
    std::ifstream in(std::string(FLEXALIA_SHARE) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TDelivered {
    std::map<std::string, std::array<std::string, 3>> Forms; // FS, MP, FP by MS
};

const TDelivered& Delivered() {
    static const TDelivered delivered = [] {
        TAdjectives list;
        int32_t count = 0;
        int32_t irregCount = 0;
        ReadAdjectivesFrom(std::string(FLEXALIA_SHARE) + "/adjectifs.txt", list, count, irregCount);
        TDelivered result;
        for (const TAdjective& entry : list) {
            const TForms forms = InflectAdjective(entry);
            result.Forms[entry.MS] = {forms.FS, forms.MP, forms.FP};
        }
        return result;
    }();
    return delivered;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        while (!word.empty() && std::string_view("(").find(word.front()) != std::string::npos)
            word.erase(0, 1);
        while (!word.empty() && std::string_view("),;.:").find(word.back()) != std::string::npos)
            word.pop_back();
        words.push_back(word);
    }
    return words;
}

// One "word → form" of a help text, with the words that follow the arrow on its line, up to
// the word of the next example.
struct TExample {
    int Line;
    std::string From;
    std::vector<std::string> To;
};

// The examples of a text; an ending rule ("-x → -se") is not an example of a word.
std::vector<TExample> Examples(const std::vector<std::string>& lines, int first, int last) {
    std::vector<TExample> examples;
    for (int i = first; i < last; ++i) {
        const std::vector<std::string> words = Words(lines[static_cast<std::size_t>(i)]);
        for (std::size_t w = 1; w + 1 < words.size(); ++w) {
            if (words[w] != kArrow || words[w - 1].empty() || words[w + 1].empty() ||
                words[w - 1].front() == '-' || words[w + 1].front() == '-')
                continue;
            TExample example{i + 1, words[w - 1], {}};
            std::size_t t = w + 1;
            for (; t < words.size() && words[t] != kArrow; ++t)
                example.To.push_back(words[t]);
            if (t < words.size())
                example.To.pop_back();
            examples.push_back(example);
        }
    }
    return examples;
}

// The line numbers (from 0) at which the numbered chapters "1. ...", "2. ..." start.
std::map<int, int> Chapters(const std::vector<std::string>& lines) {
    std::map<int, int> starts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > 3 && line[0] >= '1' && line[0] <= '9' && line[1] == '.' && line[2] == ' ')
            starts[line[0] - '0'] = static_cast<int>(i);
    }
    return starts;
}

TEST(HelpTexts, AreCleanUtf8ForTheMemo) {
    for (const char* name : {"help1.txt", "help2.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadShared(name);
        ASSERT_FALSE(bytes.empty());
        // Shown byte for byte: a bad byte would show as "?", a mark as a stray character.
        EXPECT_EQ(DecodeText(bytes), bytes);
        EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
        // Columns line up only with blanks; a tab would land where the memo puts it.
        EXPECT_EQ(bytes.find('\t'), std::string::npos);
    }
}

// Chapter 1 gives feminines, chapter 2 masculine plurals, chapter 3 feminine plurals (from
// the feminine singular), chapter 4 all three forms of the invariable words and colours.
TEST(HelpTexts, GrammarExamplesAreTheFormsTheProgramAsks) {
    const std::vector<std::string> lines = DecodeLines(ReadShared("help1.txt"));
    const std::map<int, int> chapters = Chapters(lines);
    ASSERT_EQ(chapters.size(), 5u);
    const TDelivered& list = Delivered();

    for (int chapter = 1; chapter <= 4; ++chapter) {
        const std::vector<TExample> examples =
            Examples(lines, chapters.at(chapter), chapters.at(chapter + 1));
        EXPECT_FALSE(examples.empty()) << "chapter " << chapter;
        for (const TExample& example : examples) {
            SCOPED_TRACE("help1.txt:" + std::to_string(example.Line) + ": " + example.From);
            if (chapter == 3) {
                // "grise → grises": the feminine plural of each word with that feminine.
                int words = 0;
                for (const auto& [ms, forms] : list.Forms) {
                    if (forms[0] == example.From) {
                        ++words;
                        EXPECT_EQ(forms[2], example.To.front()) << ms;
                    }
                }
                EXPECT_GT(words, 0) << "no word of the list has this feminine";
                continue;
            }
            const auto found = list.Forms.find(example.From);
            if (found == list.Forms.end()) {
                ADD_FAILURE() << "not a word of the delivered list";
                continue;
            }
            const std::array<std::string, 3>& forms = found->second;
            if (chapter == 4) {
                // "rose → rose, roses, roses   des joues roses"
                ASSERT_GE(example.To.size(), 3u);
                EXPECT_EQ(std::vector<std::string>(example.To.begin(), example.To.begin() + 3),
                          std::vector<std::string>(forms.begin(), forms.end()));
            } else {
                EXPECT_EQ(forms[chapter == 1 ? 0 : 1], example.To.front());
            }
        }
    }
}

TEST(HelpTexts, ProgramHelpExamplesAreTheFormsTheProgramAsks) {
    const std::vector<std::string> lines = DecodeLines(ReadShared("help2.txt"));
    const TDelivered& list = Delivered();

    // The examples of the codes are feminines ("heureux → heureuse").
    const std::vector<TExample> examples = Examples(lines, 0, static_cast<int>(lines.size()));
    EXPECT_FALSE(examples.empty());
    for (const TExample& example : examples) {
        SCOPED_TRACE("help2.txt:" + std::to_string(example.Line) + ": " + example.From);
        const auto found = list.Forms.find(example.From);
        if (found == list.Forms.end()) {
            ADD_FAILURE() << "not a word of the delivered list";
            continue;
        }
        EXPECT_EQ(found->second[0], example.To.front());
    }

    // The sample list, below its ruler of column numbers up to the next empty line, read by
    // the program's reader: every line an entry, every form given, the codes of the list.
    const std::string ruler = "12345678901234567890123";
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != ruler)
        ++at;
    ASSERT_LT(at, lines.size()) << "no column ruler";
    std::string sample;
    int sampleEntries = 0;
    for (++at; at < lines.size() && !lines[at].empty(); ++at) {
        sample += lines[at] + "\n";
        sampleEntries += lines[at].front() == '#' ? 0 : 1;
    }
    TAdjectives entries;
    int32_t count = 0;
    int32_t irregCount = 0;
    ParseAdjectives(sample, entries, count, irregCount);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, sampleEntries);
    for (const TAdjective& entry : entries) {
        SCOPED_TRACE(entry.MS);
        const TForms forms = InflectAdjective(entry);
        EXPECT_FALSE(forms.FS.empty() || forms.MP.empty() || forms.FP.empty());
        const auto found = list.Forms.find(entry.MS);
        if (found == list.Forms.end()) {
            ADD_FAILURE() << "not a word of the delivered list";
            continue;
        }
        EXPECT_EQ(found->second, (std::array<std::string, 3>{forms.FS, forms.MP, forms.FP}));
    }
}

} // namespace
