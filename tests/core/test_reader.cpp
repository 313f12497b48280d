// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/adjectives.h"
#include "error.h"
#include "listmodel.h"
#include "testutil.h"
#include "text/utf8.h"

namespace flexalia {
namespace {

using namespace std::string_literals;
using Entry = std::tuple<std::string, char, char>;

// One entry line: the word filled with blanks up to 20 characters, then the two codes.
std::string Line(const std::string& word, char fem, char plur, const std::string& rest = "") {
    const int fill = 20 - CharCount(word);
    return word + std::string(fill > 0 ? fill : 0, ' ') + fem + ' ' + plur + rest;
}

struct Result {
    std::vector<Entry> entries;
    int32_t count = -1;
    int32_t irregular = -1;
};

Result Collect(const TAdjectives& list, int32_t count, int32_t irregular) {
    Result r;
    for (const TAdjective& a : list)
        r.entries.emplace_back(a.MS, a.FemCode, a.PlurCode);
    r.count = count;
    r.irregular = irregular;
    return r;
}

// Outputs that hold something beforehand, so that a reset is seen.
void Stale(TAdjectives& list, int32_t& count, int32_t& irregular) {
    list.assign(3, TAdjective{"ancien", 'X', 'X'});
    count = 3;
    irregular = 3;
}

Result Parse(std::string_view content) {
    TAdjectives list;
    int32_t count, irregular;
    Stale(list, count, irregular);
    ParseAdjectives(content, list, count, irregular);
    return Collect(list, count, irregular);
}

// The same content written as adjectifs.txt and read through the file.
Result ReadFile(const test::TempWorkDir& dir, std::string_view content) {
    dir.write(kAdjectiveFileName, content);
    TAdjectives list;
    int32_t count, irregular;
    Stale(list, count, irregular);
    ReadAdjectives(list, count, irregular);
    return Collect(list, count, irregular);
}

struct Case {
    std::string name;
    std::string content;
    std::vector<Entry> entries;
    int32_t irregular;
};

// Every case goes through the in-memory parser and through the file reader.
void Check(const std::vector<Case>& cases) {
    test::TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Result& r : {Parse(c.content), ReadFile(dir, c.content)}) {
            EXPECT_EQ(r.entries, c.entries);
            EXPECT_EQ(r.count, static_cast<int32_t>(c.entries.size()));
            EXPECT_EQ(r.irregular, c.irregular);
        }
    }
}

TEST(Reader, SkipsEmptyLinesAndCommentsOnly) {
    Check({
        {"empty file", "", {}, 0},
        {"only comments and empty lines",
         "# liste\n\n#\r\n\r\n\r#beau                X X\n",
         {},
         0},
        {"blank before hash is an entry", Line(" #", '-', '-') + "\n", {{"#", '-', '-'}}, 0},
        {"hash later in the line is data", Line("a#b", 'F', '#') + "\n", {{"a#b", 'F', '#'}}, 1},
        {"comment between entries",
         Line("vert", '-', '-') + "\n# " + Line("faux", 'F', '-') + "\n" + Line("bleu", '-', '-'),
         {{"vert", '-', '-'}, {"bleu", '-', '-'}},
         0},
    });
}

TEST(Reader, ReadsTheColumnsInCharacters) {
    const std::string accented20 = "éèêëàâäîïôöùûüçéèêëà";
    ASSERT_EQ(CharCount(accented20), 20);
    Check({
        {"7 characters, 2 accented, 13 blanks",
         "réservé" + std::string(13, ' ') + "R -\n",
         {{"réservé", 'R', '-'}},
         1},
        {"20 characters with codes straight after",
         "anticonstitutionnelsF X\n",
         {{"anticonstitutionnels", 'F', 'X'}},
         1},
        {"20 accented characters", accented20 + "- -", {{accented20, '-', '-'}}, 0},
        {"longer word is cut and its 21st character is the code",
         "abcdefghijklmnopqrstuvwxyz\n",
         {{"abcdefghijklmnopqrst", 'u', 'w'}},
         1},
        {"20 blanks give an empty word", std::string(20, ' ') + "- -\n", {{"", '-', '-'}}, 0},
        {"column 22 is not read", "vert                -X-\n", {{"vert", '-', '-'}}, 0},
        {"text after column 23 has no effect",
         Line("vert", '-', '-', " remarque # é \x01 \xC3") + "\n",
         {{"vert", '-', '-'}},
         0},
        {"multi-byte character in column 21",
         "beau                é -\n",
         {{"beau", '\xC3', '-'}},
         1},
        {"four-byte character in column 23",
         "beau                - 𝄞\n",
         {{"beau", '-', '\xF0'}},
         1},
        {"tabs count one each and are trimmed at the ends",
         "\t\tbon\tvin\t" + std::string(10, ' ') + "- -\n",
         {{"bon\tvin", '-', '-'}},
         0},
        {"twenty tabs", std::string(20, '\t') + "F -\n", {{"", 'F', '-'}}, 1},
        {"trim set around the word",
         "\xC2\xA0\xE2\x80\xA6mot\xE2\x80\xAF" + std::string(14, ' ') + "- -\n",
         {{"mot\xE2\x80\xAF", '-', '-'}},
         0},
    });
}

TEST(Reader, StoresCodesAsTheyStandAndCountsTheIrregular) {
    Check({
        {"both codes dash", Line("vert", '-', '-'), {{"vert", '-', '-'}}, 0},
        {"feminine code only", Line("beau", 'B', '-'), {{"beau", 'B', '-'}}, 1},
        {"plural code only", Line("gris", '-', 'I'), {{"gris", '-', 'I'}}, 1},
        {"blank codes", Line("gris", ' ', ' '), {{"gris", ' ', ' '}}, 1},
        {"lower-case code", Line("gris", 'f', '-'), {{"gris", 'f', '-'}}, 1},
        {"nul code", Line("gris", '\0', '-'), {{"gris", '\0', '-'}}, 1},
        {"mixed list",
         Line("vert", '-', '-') + "\n" + Line("beau", 'B', 'X') + "\n" + Line("net", '-', '-') +
             "\n" + Line("doux", 'D', '-') + "\n",
         {{"vert", '-', '-'}, {"beau", 'B', 'X'}, {"net", '-', '-'}, {"doux", 'D', '-'}},
         2},
    });
}

TEST(Reader, AcceptsEveryLineEnd) {
    const std::string a = Line("vert", '-', '-');
    const std::string b = Line("beau", 'B', 'X');
    const std::vector<Entry> both = {{"vert", '-', '-'}, {"beau", 'B', 'X'}};
    Check({
        {"LF", a + "\n" + b + "\n", both, 1},
        {"CR LF", a + "\r\n" + b + "\r\n", both, 1},
        {"CR", a + "\r" + b + "\r", both, 1},
        {"no line end after the last line", a + "\r\n" + b, both, 1},
        {"CR CR LF", a + "\r\r\n" + b, both, 1},
        {"LF CR", a + "\n\r" + b, both, 1},
        {"CR LF LF", a + "\r\n\n" + b + "\n\n\n", both, 1},
        {"mixed", "\r\n" + a + "\r" + b + "\n", both, 1},
    });
}

// A file the learner chose to open must be a list: no text at all, or not one entry, is
// refused by name; a list of one entry, comments around it, is one.
TEST(Reader, TellsAChosenFileThatIsNoList) {
    const struct {
        std::string content;
        const char* refusal; // the end of the message, or nullptr for a list
    } cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "(an image, a program...): no text"},
        {std::string("vif                 R -\n\0", 25), "(an image, a program...): no text"},
        {"", "its two codes"},
        {"# rien\n\n", "its two codes"},
        {"long\n", "its two codes"},
        {"# une\nvif                 R -\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        TAdjectives list;
        int32_t count = 0;
        int32_t irregular = 0;
        ParseAdjectives(c.content, list, count, irregular);
        const std::string message = NotAListMessage("choisi.png", c.content, count);
        if (!c.refusal) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_EQ(message.rfind("choisi.png is no list of adjectives", 0), 0u) << message;
        EXPECT_TRUE(message.ends_with(c.refusal)) << message;
    }
}

// A list saved as "UTF-8 with BOM" reads as the same list saved without; a mark anywhere else
// is a character like any other.
TEST(Reader, LeavesOutAByteOrderMarkBeforeTheList) {
    const std::string bom = "\xEF\xBB\xBF";
    Check({
        {"before a first comment",
         bom + "# Adjectifs : masculin singulier\n" + Line("vert", '-', '-') + "\n",
         {{"vert", '-', '-'}},
         0},
        {"before the first entry, CR LF",
         bom + Line("vert", 'R', '-') + "\r\n" + Line("beau", 'B', 'X'),
         {{"vert", 'R', '-'}, {"beau", 'B', 'X'}},
         2},
        {"alone", bom, {}, 0},
        {"before an empty line", bom + "\n" + Line("vert", '-', '-'), {{"vert", '-', '-'}}, 0},
        {"twice: the second is a character of the word, which the trim takes away",
         bom + bom + Line("vert", '-', '-').substr(0, 19) + "- -\n",
         {{"vert", '-', '-'}},
         0},
        {"on a later line it shifts that line's codes",
         Line("vert", '-', '-') + "\n" + bom + Line("beau", 'B', 'X') + "\n",
         {{"vert", '-', '-'}, {"beau", ' ', ' '}},
         1},
    });
    // The lines are told as if the mark were not there: the first is line 1, without it.
    std::vector<std::string> texts;
    VisitListLines(bom + "# titre\n" + Line("vert", '-', '-'),
                   [&](const TListLine& line) { texts.emplace_back(line.Text); });
    EXPECT_EQ(texts, (std::vector<std::string>{"# titre", Line("vert", '-', '-')}));
}

TEST(Reader, TakesTheBytesAsTheyAre) {
    Check({
        {"nul bytes inside the word stay, at its ends they go",
         "\0be\0au\0"s + std::string(13, ' ') + "- -\n",
         {{"be\0au"s, '-', '-'}},
         0},
        {"broken sequences are single characters",
         "\xC3"
         "a\x80\xE2\x82" +
             std::string(15, ' ') + "F -\n",
         {{"\xC3"
           "a\x80\xE2\x82",
           'F', '-'}},
         1},
        {"lead byte before the line end does not swallow it",
         Line("vert", '-', '-') + "\xC3\n" + Line("beau", 'B', '-') + "\xF0\r",
         {{"vert", '-', '-'}, {"beau", 'B', '-'}},
         1},
    });
}

TEST(Reader, CtrlZEndsTheFile) {
    const std::string a = Line("vert", '-', '-');
    const std::string b = Line("beau", 'B', 'X');
    Check({
        {"after a line end", a + "\r\n\x1A" + b + "\r\n", {{"vert", '-', '-'}}, 0},
        {"ends the line it stands in", a + "\x1A" + "garbage\n" + b, {{"vert", '-', '-'}}, 0},
        {"cuts an entry short",
         a + "\n" + "beau                B\x1A X\n",
         {{"vert", '-', '-'}},
         0},
        {"first byte", "\x1A" + a, {}, 0},
        {"between CR and LF", a + "\r\x1A\n" + b, {{"vert", '-', '-'}}, 0},
        {"after column 23", a + " \x1A\n" + b, {{"vert", '-', '-'}}, 0},
    });
}

TEST(Reader, SkipsLinesTooShortForBothCodes) {
    std::vector<Case> cases;
    for (const int length : {1, 5, 20, 21, 22}) {
        cases.push_back({std::to_string(length) + " letters",
                         Line("vert", '-', '-') + "\n" + std::string(length, 'x') + "\n" +
                             Line("beau", 'B', '-'),
                         {{"vert", '-', '-'}, {"beau", 'B', '-'}},
                         1});
        cases.push_back(
            {std::to_string(length) + " blanks", std::string(length, ' ') + "\n", {}, 0});
    }
    // 22 characters in 44 bytes: the length is counted in characters.
    std::string accented22;
    for (int i = 0; i < 22; ++i)
        accented22 += "é";
    cases.push_back({"22 accented characters", accented22 + "\r\n", {}, 0});
    cases.push_back({"line ending at column 21", "beau                B\r\n", {}, 0});
    cases.push_back({"code in column 23 is a broken byte",
                     "beau                B \xC3",
                     {{"beau", 'B', '\xC3'}},
                     1});
    Check(cases);
}

TEST(Reader, ReadsVeryLongLines) {
    std::string accents;
    for (int i = 0; i < 100000; ++i)
        accents += "é";
    const std::string accented20 = CharCopy(accents, 1, 20);
    Check({
        {"100 000 characters after the codes",
         Line("vert", '-', '-', std::string(100000, 'x')) + "\r\n" + Line("beau", 'B', '-'),
         {{"vert", '-', '-'}, {"beau", 'B', '-'}},
         1},
        {"100 000 accented characters",
         accents + "\n" + Line("net", '-', '-'),
         {{accented20, '\xC3', '\xC3'}, {"net", '-', '-'}},
         1},
        // Appended rather than "#" + std::string(...): GCC 12 at -O3 warns falsely (-Wrestrict)
        // on a literal put in front of a string. Likewise below.
        {"100 000 character comment", std::string("#").append(100000, '-') + "\n", {}, 0},
        {"100 000 blanks", std::string(100000, ' '), {{"", ' ', ' '}}, 1},
    });
}

// The file is read in pieces of up to 64 KiB: lines, CR LF pairs and multi-byte characters
// that straddle two pieces must come out as if the file were read at once.
TEST(Reader, FileReadAgreesWithTheWholeContentAtEveryOffset) {
    test::TempWorkDir dir;
    const std::string tail = Line("vert", '-', '-') + "\r\n" + "éèà" + std::string(17, ' ') +
                             "é -" + "\r" + Line("beau", 'B', 'X', "rem") + "\r\n" + "court\r\n" +
                             Line("ôté", '-', '-') + "\n";
    // The prefix moves every byte of the repeated tail across every boundary between pieces,
    // whatever the size of a piece (up to 64 KiB).
    for (std::size_t shift = 0; shift < tail.size(); ++shift) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        std::string content = std::string("#").append(65536 - shift - 2, '.') + "\n";
        while (content.size() < 4 * 65536)
            content += tail;
        const Result whole = Parse(content);
        const Result read = ReadFile(dir, content);
        ASSERT_EQ(read.entries, whole.entries);
        ASSERT_EQ(read.count, whole.count);
        ASSERT_EQ(read.irregular, whole.irregular);
    }
    const Result sample = Parse(tail + tail);
    const std::vector<Entry> expected = {
        {"vert", '-', '-'}, {"éèà", '\xC3', '-'}, {"beau", 'B', 'X'}, {"ôté", '-', '-'},
        {"vert", '-', '-'}, {"éèà", '\xC3', '-'}, {"beau", 'B', 'X'}, {"ôté", '-', '-'}};
    EXPECT_EQ(sample.entries, expected);
    EXPECT_EQ(sample.irregular, 4);
}

// The plain model of the format, in the shape of the other results.
Result Model(const std::string& content) {
    const model::TModelList m = model::ReadList(content);
    return Collect(m.entries, static_cast<int32_t>(m.entries.size()), m.irregular);
}

TEST(Reader, AgreesWithTheColumnRulesOnMixedLines) {
    // Pieces that put ASCII, two-, three- and four-byte characters, trim-set members inside
    // and outside ASCII, broken sequences and line ends at every column. A line draws from the
    // first 12 pieces (ASCII), the first 18 (French text) or all of them.
    const std::vector<std::string> pieces = {"a",
                                             "e",
                                             "-",
                                             "-",
                                             " ",
                                             " ",
                                             "  ",
                                             "     ",
                                             "\t",
                                             "#",
                                             "\x7F",
                                             "\0"s,
                                             "é",
                                             "à",
                                             "ô",
                                             "\xC2\xA0",
                                             "\xC2\x85",
                                             "\xC2\xAB",
                                             "\xE2\x80\xA6",
                                             "\xE2\x80\xAF",
                                             "\xEF\xBB\xBF",
                                             "𝄞",
                                             "\xC3",
                                             "\x80",
                                             "\xC0\xA0",
                                             "\xE2\x82",
                                             "\xF7\xBF\xBF\xBF",
                                             "\xFF"};
    const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
    const std::size_t alphabets[] = {12, 18, 18, pieces.size()};
    std::mt19937 random(7);
    test::TempWorkDir dir;
    for (int round = 0; round < 4000; ++round) {
        std::string content;
        const int lines = 1 + static_cast<int>(random() % 6);
        for (int l = 0; l < lines; ++l) {
            const std::size_t alphabet = alphabets[random() % 4];
            const int length = static_cast<int>(random() % 36);
            for (int i = 0; i < length; ++i)
                content += pieces[random() % alphabet];
            content += ends[random() % ends.size()];
        }
        if (random() % 8 == 0)
            content.insert(random() % content.size(), 1, '\x1A');
        SCOPED_TRACE(testing::PrintToString(content));
        const Result model = Model(content);
        const Result parsed = Parse(content);
        ASSERT_EQ(parsed.entries, model.entries);
        ASSERT_EQ(parsed.count, model.count);
        ASSERT_EQ(parsed.irregular, model.irregular);
        if (round % 10 == 0) {
            ASSERT_EQ(ReadFile(dir, content).entries, model.entries);
        }
    }
}

TEST(Reader, ReadsTheListFilesAsAnEditorLeavesThem) {
    struct FixtureCase {
        const char* file;
        std::vector<Entry> entries;
        int32_t irregular;
    };
    const std::vector<FixtureCase> cases = {
        {"crlf-bom-ctrlz.txt",
         {{"beau", 'B', 'X'}, {"réservé", 'R', '-'}, {"#", '-', '-'}, {"vieux", 'V', '-'}},
         3},
        {"mixed-line-ends.txt",
         {{"vert", '-', '-'},
          {"blanc", 'C', '-'},
          {"gentil", 'L', '-'},
          {"amical", '-', 'A'},
          {"", '-', '-'},
          {"doux", 'D', 'x'}},
         4},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        TAdjectives list;
        int32_t count, irregular;
        Stale(list, count, irregular);
        ReadAdjectivesFrom(std::string(FLEXALIA_FIXTURES) + "/reader/" + c.file, list, count,
                           irregular);
        const Result r = Collect(list, count, irregular);
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.count, static_cast<int32_t>(c.entries.size()));
        EXPECT_EQ(r.irregular, c.irregular);
    }
}

// Every line is told with its number, what it gave and its end, through the file as in memory.
TEST(Reader, TellsWhereEachLineStood) {
    using Told = std::tuple<int32_t, TLineKind, int32_t, std::string, std::string>;
    const std::string vert = Line("vert", '-', '-');
    const std::string beau = Line("beau", 'B', '-', " rem");
    const std::string after = "\x1A" + Line("net", '-', '-') + "\n";
    const std::string content = "# titre\r\n" + vert + "\r\r\n" + "court\n" + beau + "\r" + after;
    const std::vector<Told> expected = {
        {1, TLineKind::Comment, -1, "# titre", "\r\n"}, {2, TLineKind::Entry, 0, vert, "\r"},
        {3, TLineKind::Empty, -1, "", "\r\n"},          {4, TLineKind::TooShort, -1, "court", "\n"},
        {5, TLineKind::Entry, 1, beau, "\r"},           {6, TLineKind::Empty, -1, "", after},
    };
    test::TempWorkDir dir;
    dir.write(kAdjectiveFileName, content);
    std::vector<Told> parsed, read;
    const auto into = [](std::vector<Told>& told) {
        return [&told](const TListLine& line) {
            told.emplace_back(line.Number, line.Kind, line.Entry, std::string(line.Text),
                              std::string(line.End));
        };
    };
    TAdjectives list;
    int32_t count, irregular;
    ParseAdjectives(content, list, count, irregular, into(parsed));
    EXPECT_EQ(parsed, expected);
    ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregular, into(read));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(count, 2);
    std::vector<Told> visited;
    VisitListLines(content, into(visited));
    EXPECT_EQ(visited, expected);

    // A last line without an end, and an empty content, which has no line at all.
    std::vector<Told> last, none;
    ParseAdjectives("# a\n" + vert, list, count, irregular, into(last));
    EXPECT_EQ(last, (std::vector<Told>{{1, TLineKind::Comment, -1, "# a", "\n"},
                                       {2, TLineKind::Entry, 0, vert, ""}}));
    ParseAdjectives("", list, count, irregular, into(none));
    EXPECT_TRUE(none.empty());
}

// Runs the reader on the working directory's adjectifs.txt, expecting it to fail with
// `message` and to leave the outputs reset.
void ExpectFailure(const std::string& message) {
    TAdjectives list;
    int32_t count, irregular;
    Stale(list, count, irregular);
    try {
        ReadAdjectives(list, count, irregular);
        ADD_FAILURE() << "no error, expected \"" << message << '"';
    } catch (const TError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(irregular, 0);
}

TEST(Reader, ReportsAMissingFile) {
    test::TempWorkDir dir;
    dir.write("adjectifs.txt.bak", Line("vert", '-', '-'));
    dir.write("Adjectifs.txt", Line("vert", '-', '-'));
    ExpectFailure("File not found");
}

TEST(Reader, ReportsAFolderOfThatNameAsAccessDenied) {
    test::TempWorkDir dir;
    std::filesystem::create_directory(dir.path() / kAdjectiveFileName);
    ExpectFailure("Access denied");
}

TEST(Reader, ReportsAnUnreadableFileAsAccessDenied) {
    FLEXALIA_SKIP_WITHOUT_SYSTEM_FILES();
    test::TempWorkDir dir;
    dir.write(kAdjectiveFileName, Line("vert", '-', '-'));
    ASSERT_EQ(::chmod((dir.path() / kAdjectiveFileName).c_str(), 0), 0);
    if (::geteuid() != 0) {
        ExpectFailure("Access denied");
        return;
    }
    // Root reads a file without read permission, so the read is made by a child that has
    // given its rights up for those of an ordinary user.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int code = 3;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            TAdjectives list;
            int32_t count, irregular;
            try {
                ReadAdjectives(list, count, irregular);
                code = 1;
            } catch (const TError& error) {
                code = std::string(error.what()) == "Access denied" && list.empty() && count == 0
                           ? 0
                           : 2;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: read without error, 2: another error or outputs not reset, 3: could not drop rights";
}

TEST(Reader, ReportsOtherFailuresWithTheSystemMessage) {
    test::TempWorkDir dir;
    std::filesystem::create_symlink(kAdjectiveFileName, dir.path() / kAdjectiveFileName);
    ExpectFailure(std::strerror(ELOOP));

    // Opens fine, but its first read fails (nothing is mapped at address 0).
    TAdjectives list;
    int32_t count, irregular;
    Stale(list, count, irregular);
    try {
        ReadAdjectivesFrom("/proc/self/mem", list, count, irregular);
        ADD_FAILURE() << "no error";
    } catch (const TError& error) {
        EXPECT_EQ(std::string(error.what()), std::strerror(EIO));
    }
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(irregular, 0);
}

// None of these may hold the start-up up or fill the memory: each is refused at once.
TEST(Reader, RefusesWhatCannotBeAList) {
    FLEXALIA_SKIP_WITHOUT_SYSTEM_FILES();
    const std::string notPlain = "adjectifs.txt is not a plain file but a pipe, a device or a "
                                 "socket; put the text file of the list in its place";
    test::TempWorkDir dir;
    const auto list = dir.path() / kAdjectiveFileName;
    {
        SCOPED_TRACE("pipe without a writer");
        ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
        ExpectFailure(notPlain);
    }
    {
        SCOPED_TRACE("pipe whose writer holds it open and writes nothing");
        const int writer = ::open(list.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        ExpectFailure(notPlain);
        ::close(writer);
        std::filesystem::remove(list);
    }
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(device);
        std::filesystem::create_symlink(device, list);
        ExpectFailure(notPlain);
        std::filesystem::remove(list);
    }
    {
        SCOPED_TRACE("over the limit");
        dir.write(kAdjectiveFileName, Line("vert", '-', '-') + "\n");
        std::filesystem::resize_file(list, kListSizeLimit + 1);
        ExpectFailure("adjectifs.txt is larger than 64 MiB, far beyond any list of adjectives; "
                      "check that it is the list file");
        TAdjectives entries;
        int32_t count, irregular;
        EXPECT_THROW(
            ParseAdjectives(std::string(kListSizeLimit + 1, '\n'), entries, count, irregular),
            TError);
    }
}

// A read that fails part-way is reported, and the entries of the lines read whole stay.
TEST(Reader, ReportsAReadThatFailsPartWay) {
    test::TempWorkDir dir;
    const std::string first = Line("vert", '-', '-') + "\r\n";
    dir.write(kAdjectiveFileName, first + Line("beau", 'B', '-') + "\n" + Line("net", '-', '-'));
    struct Case {
        std::size_t good;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {first.size() - 1, {{"vert", '-', '-'}}}, // the CR ends the line
        {first.size() + 10, {{"vert", '-', '-'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        const TReadFunction failing =
            [good = c.good, done = std::size_t{0}](int fd, void* buffer, std::size_t size) mutable {
                if (done >= good) {
                    errno = EIO;
                    return ssize_t{-1};
                }
                const ssize_t got = ::read(fd, buffer, std::min(size, good - done));
                done += got > 0 ? static_cast<std::size_t>(got) : 0;
                return got;
            };
        TAdjectives list;
        int32_t count, irregular;
        Stale(list, count, irregular);
        try {
            ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregular, {}, failing);
            ADD_FAILURE() << "no error";
        } catch (const TError& error) {
            EXPECT_EQ(std::string(error.what()), std::strerror(EIO));
        }
        EXPECT_EQ(Collect(list, count, irregular).entries, c.entries);
        EXPECT_EQ(count, static_cast<int32_t>(c.entries.size()));
        EXPECT_EQ(irregular, 0);
    }
}

// A close that fails after the whole list was read is reported, and every entry stays, that
// of a last line without a line end included.
TEST(Reader, ReportsAFailingCloseAndKeepsEveryEntry) {
    test::TempWorkDir dir;
    dir.write(kAdjectiveFileName, Line("vert", '-', '-') + "\n" + Line("beau", 'B', '-'));
    const TCloseFunction failing = [](int fd) {
        ::close(fd);
        errno = EIO;
        return -1;
    };
    TAdjectives list;
    int32_t count, irregular;
    Stale(list, count, irregular);
    bool visited = false;
    try {
        ReadAdjectivesFrom(
            kAdjectiveFileName, list, count, irregular, [&](const TListLine&) { visited = true; },
            {}, failing);
        ADD_FAILURE() << "no error";
    } catch (const TError& error) {
        EXPECT_EQ(std::string(error.what()), std::strerror(EIO));
    }
    EXPECT_EQ(Collect(list, count, irregular).entries,
              (std::vector<Entry>{{"vert", '-', '-'}, {"beau", 'B', '-'}}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(irregular, 1);
    EXPECT_FALSE(visited) << "the lines are told only of a list read without a failure";
}

TEST(Reader, LooksTheListUpInTheWorkingDirectoryOnly) {
    test::TempWorkDir dir;
    std::filesystem::create_directory(dir.path() / "share");
    dir.write("share/adjectifs.txt", Line("vert", '-', '-'));
    ExpectFailure("File not found");
    dir.write(kAdjectiveFileName, Line("beau", 'B', '-'));
    TAdjectives list;
    int32_t count, irregular;
    ReadAdjectives(list, count, irregular);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].MS, "beau");
}

} // namespace
} // namespace flexalia
