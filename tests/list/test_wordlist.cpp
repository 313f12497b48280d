// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary's word list read as its rules say it is written: the flags of each kind that
// the FLAG line may name, on a word list small enough to read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judge/wordlist.h"
#include "testutil.h"

namespace {

using namespace flexalia;

std::vector<std::string> Spellings(const std::vector<TWordForm>& forms) {
    std::vector<std::string> spellings;
    for (const TWordForm& form : forms) {
        spellings.push_back(form.Form);
    }
    return spellings;
}

TEST(WordList, ReadsTheFlagsAsTheFlagLineSaysTheyAreWritten) {
    struct TCase {
        std::string FlagLine;
        // The flags of the plural rule, the feminine rule, a stem that is no word alone and a
        // forbidden word; how "vert" carries the first two, and "ver" the third and the first.
        std::string Plural, Feminine, NeedAffix, Forbidden, Vert, Ver;
    };
    const TCase cases[] = {
        {"", "S", "E", "N", "!", "SE", "NS"},
        {"FLAG long", "Ss", "Ee", "Nn", "!!", "SsEe", "NnSs"},
        {"FLAG num", "1", "22", "333", "4444", "1,22", "333,1"},
        {"FLAG UTF-8", "é", "É", "ñ", "€", "éÉ", "ñé"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FlagLine.empty() ? "no FLAG line" : c.FlagLine);
        const test::TempWorkDir dir;
        const auto lines = [](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines) {
                text += line + "\n";
            }
            return text;
        };
        dir.write("fr.aff", lines({"SET UTF-8", c.FlagLine, "NEEDAFFIX " + c.NeedAffix,
                                   "FORBIDDENWORD " + c.Forbidden, "SFX " + c.Plural + " Y 1",
                                   "SFX " + c.Plural + " 0 s . is:pl", "SFX " + c.Feminine + " Y 1",
                                   "SFX " + c.Feminine + " 0 e . is:fem"}));
        dir.write("fr.dic",
                  lines({"3", "vert/" + c.Vert + " po:adj is:mas is:sg", "ver/" + c.Ver + " po:nom",
                         "interdit/" + c.Forbidden + " po:adj"}));
        const TWordList words("fr.aff", "fr.dic");
        EXPECT_EQ(Spellings(words.Forms("vert")),
                  (std::vector<std::string>{"vert", "verts", "verte"}));
        EXPECT_EQ(Spellings(words.Forms("ver")), std::vector<std::string>{"vers"});
        EXPECT_TRUE(words.Heads("vert"));
        EXPECT_FALSE(words.Heads("interdit"));
    }
}

} // namespace
