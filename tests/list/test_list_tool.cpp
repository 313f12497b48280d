// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list run as a list author runs it: a file named or the one in the working folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtool.h"
#include "testutil.h"

// Runs flexalia-list as a separate process and compares its exit status, standard output and
// standard error with the text expected, mostly byte for byte. RunTool takes the arguments and,
// where a test needs them, environment variables, input, an output file or a launcher, and returns
// a TRun with Status, Out and Err. Tests that need files first create a TempWorkDir, and the
// relative names they use afterwards are looked up in it, so it must exist before the tool runs.
// The statuses keep one scheme: 0 for a clean result, 1 for findings in the list or words, 2 when
// the command could not do its work.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using flexalia::test::RunTool;
using flexalia::test::Slurp;
using flexalia::test::TRun;

// Tests call this after moving to a temporary folder too, so FLEXALIA_LIST_FIXTURES has to be an
// absolute path. The path turns into a std::string by its implicit conversion.
std::string Fixture(const char* name) {
    return fs::path(FLEXALIA_LIST_FIXTURES) / name;
}

// One entry for each kind of code that works, with the forms the codes produce. It is the
// reference for the layout of the report.
TEST(ListTool, PrintsTheFormsOfASoundList) {
    const TRun run = RunTool({Fixture("sound.txt")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    // The number in front is the line in the file, not a count of entries, which is why it starts
    // at 3. It is right-aligned in seven places. An entry is irregular when either code is not a
    // dash: here all but aîné, so 5 of 6.
    EXPECT_EQ(run.Out, "      3  heureux             R R  heureuse | heureux | heureuses\n"
                       "      4  aîné                - -  aînée | aînés | aînées\n"
                       "      5  vieux               E R  vieille | vieux | vieilles\n"
                       "      6  rose                N -  rose | roses | roses\n"
                       "      7  marron              N -  marron | marron | marron\n"
                       "      8  national            - R  nationale | nationaux | nationales\n"
                       "6 entries, 5 irregular, 0 with an empty form\n");
}

// Two different failures: codes that fit the word's ending badly and leave a form empty, and a
// line whose codes stand in the wrong columns and which gives no entry.
TEST(ListTool, MarksEntriesWithAnEmptyFormAndLinesTheProgramSkips) {
    const TRun run = RunTool({Fixture("faulty.txt")});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(
        run.Out,
        "      4  grand               - -  grande | grands | grandes\n"
        "!     5  brun                R -  (empty) | bruns | s  <- empty form: no learner can "
        "answer it\n"
        "!     6  petit               E -  (empty) | petits | s  <- empty form: no learner can "
        "answer it\n"
        "!     7  cruel               - R  cruele | (empty) | crueles  <- empty form: no learner "
        "can answer it\n"
        "!     8  blanc               x -  (empty) | blancs | s  <- empty form: no learner can "
        "answer it\n"
        "!     9  épais              R R  <- padded to 20 bytes instead of 20 characters; laid out "
        "(as flexalia-list format does): épais               R R\n"
        "     10  joli                - -  jolie | jolis | jolies\n"
        "6 entries, 4 irregular, 4 with an empty form, 1 too short (skipped)\n");
}

// The delivered marron with the two lines suggest once gave it appended: the program would ask
// each at random. A word listed twice alike is only remarked on.
TEST(ListTool, NamesEveryWordListedMoreThanOnceAndEntriesNoLearnerCanAnswer) {
    // The status is 1 for the conflicting marron lines and the unanswerable ones; lines repeated
    // alike would leave it at 0, as the second half of the test shows.
    const TRun run = RunTool({Fixture("doubled.txt")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(
        run.Out,
        "!     4  marron              N -  marron | marron | marron  <- also on line 6 with "
        "other forms (and on line 7 with the same): the program asks one or the other at "
        "random; keep the one meant\n"
        "      5  grand               - -  grande | grands | grandes  <- also on line 8, with "
        "the same forms: one line is enough\n"
        "!     6  marron              R -  marronne | marrons | marronnes  <- also on lines 4 "
        "and 7 with other forms: the program asks one or the other at random; keep the one "
        "meant\n"
        "!     7  marron              I -  marron | marron | marron  <- also on line 6 with "
        "other forms (and on line 4 with the same): the program asks one or the other at "
        "random; keep the one meant\n"
        "      8  grand               - -  grande | grands | grandes  <- also on line 5, with "
        "the same forms: one line is enough\n"
        "!     9  vert                \\x20 \\x20  (empty) | (empty) | s  <- empty form: no "
        "learner can answer it; the codes stand out of columns 21 and 23; laid out (as "
        "flexalia-list format does): vert                - -\n"
        "!    10                      - -  e | s | es  <- no word: the learner would be shown "
        "nothing to answer\n"
        "7 entries, 4 irregular, 2 with an empty form, 1 out of its columns, 1 word listed "
        "more than once with different forms, 1 word listed more than once with the same "
        "forms\n");

    // Only repeated alike, a list is sound; a word listed very often names a few of its lines.
    const flexalia::test::TempWorkDir dir;
    // The list has to be long enough that naming every other line would swamp the report.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += "grand               - -\n";
    }
    dir.write("adjectifs.txt", many);
    // With no argument the tool reads adjectifs.txt from the working folder, which is the
    // temporary one just filled.
    const TRun repeated = RunTool({});
    EXPECT_EQ(repeated.Status, 0);
    EXPECT_NE(repeated.Out.find("\n   5000  grand               - -  grande | grands | grandes  "
                                "<- also on lines 1, 2, 3, 4, 5 and 4994 more, with the same "
                                "forms: one line is enough\n"),
              std::string::npos);
}

// The default file name, and the three line ends a text editor may leave, in one list.
TEST(ListTool, ReadsTheListInTheWorkingFolderByDefault) {
    const flexalia::test::TempWorkDir dir;
    dir.write("adjectifs.txt",
              "beau                R R\r\n# CR LF, CR and LF line ends\rfou                 R -\n");
    const TRun run = RunTool({});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "      1  beau                R R  belle | beaux | belles\n"
                       "      3  fou                 R -  folle | fous | folles\n"
                       "2 entries, 2 irregular, 0 with an empty form\n");
}

// Each kind of path that cannot be read as a list must end in a message and status 2. The pipe and
// the endless devices would make a reader that simply opened and read them wait or run on for
// ever.
TEST(ListTool, ReportsAListThatCannotBeReadWithTheProgramsMessage) {
    const flexalia::test::TempWorkDir dir;
    fs::create_directory(dir.path() / "folder");
    // A pipe whose writer holds it open and never writes, and a list over the size limit.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // Opening the pipe for reading and writing does not block on Linux and leaves it with a
    // writer, so a reader would wait for data that never comes instead of meeting the end of the
    // file. O_CLOEXEC keeps the descriptor out of the tool, so this process alone holds it open.
    const int writer = open("pipe", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    dir.write("huge.txt", "beau                R R\n");
    // 64 shifted by 20 is 67108864 bytes, and the one added puts the file just past the limit.
    // Growing the file this way fills it with zero bytes without writing them out here.
    fs::resize_file(dir.path() / "huge.txt", (std::uintmax_t{64} << 20) + 1);
    // The text after the path is the same for the pipe and both devices, so each case only puts
    // its own argument in front of it.
    const std::string notPlain =
        " is not a plain file but a pipe, a device or a socket; put the text file of the list "
        "in its place\n";
    // The arguments name the file for the plain check; the loop below derives the format command
    // from the same list.
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const TCase cases[] = {
        {{}, "File not found\n"}, // no adjectifs.txt in the working folder
        {{"absent.txt"}, "File not found\n"},
        {{"folder"}, "Access denied\n"},
        {{"pipe"}, "pipe" + notPlain},
        {{"/dev/zero"}, "/dev/zero" + notPlain},
        {{"/dev/urandom"}, "/dev/urandom" + notPlain},
        {{"huge.txt"},
         "huge.txt is larger than 64 MiB, far beyond any list of adjectives; check "
         "that it is the list file\n"},
    };
    // format refuses each with the same message, and init a list to copy.
    for (const TCase& c : cases) {
        // Puts the command name before the case's arguments, so {"pipe"} becomes {"format",
        // "pipe"} and the empty case becomes {"format"} alone, which falls back on adjectifs.txt.
        std::vector<std::string> format = {"format"};
        format.insert(format.end(), c.Arguments.begin(), c.Arguments.end());
        for (const std::vector<std::string>& arguments : {c.Arguments, format}) {
            const TRun run = RunTool(arguments);
            EXPECT_EQ(run.Status, 2) << c.Message;
            EXPECT_EQ(run.Err, c.Message);
            // Nothing may reach the standard output, or a script that redirects format to a file
            // would take a partial result for a list.
            EXPECT_EQ(run.Out, "") << c.Message;
        }
    }
    // HOME points into the temporary folder so that a desktop entry, if one were made, would land
    // there and not in the home of whoever runs the tests.
    const TRun init = RunTool({"init", "--from", "pipe", "classe"},
                              {.Environment = {{"HOME", dir.path().string()}}});
    EXPECT_EQ(init.Status, 2);
    EXPECT_EQ(init.Err, "pipe" + notPlain);
    // The source list is checked before the folder is made, so a refused init leaves nothing
    // behind.
    EXPECT_FALSE(fs::exists("classe"));
    // The descriptor stays open until the last run is over: closing it sooner would let a reader
    // of the pipe see its end.
    close(writer);
}

// A list within the size limit that the memory allowed cannot hold: a message, not a crash.
TEST(ListTool, ReportsALackOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit set here";
#endif
    const flexalia::test::TempWorkDir dir;
    dir.write("big.txt", "beau                R R\n");
    // 60 MiB stays below the 64 MiB limit on lists, so the size check lets the file through and
    // the failure has to come from memory.
    fs::resize_file(dir.path() / "big.txt", std::uintmax_t{60} << 20);
    // The launcher runs in front of the tool and caps its address space at 64 << 20, or 67108864
    // bytes. The program and its libraries already take part of that, so holding 60 MiB of list as
    // well cannot succeed.
    const TRun run = RunTool(
        {"big.txt"}, {.Launcher = {"/usr/bin/prlimit", "--as=" + std::to_string(64 << 20)}});
    // An abort on a failed allocation would end the process by a signal; status 2 with a message
    // shows that the failure was caught.
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "Out of memory\n");
    EXPECT_EQ(run.Out, "");
}

// Both files exist and can be read, so the refusal comes from their number alone. Nothing is
// checked, not even the first one.
TEST(ListTool, RefusesMoreThanOneFile) {
    const TRun run = RunTool({Fixture("sound.txt"), Fixture("faulty.txt")});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("usage: flexalia-list [check] [FILE]"), std::string::npos) << run.Err;
}

// An option no command knows is named, not taken for a file or a word; after "--" anything is.
TEST(ListTool, NamesAnUnknownOption) {
    // Option is the word the message must name; the other arguments are valid, so only that one
    // can be at fault.
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Option;
    };
    // The unknown option comes alone, before an operand, after one, and after a known option, so
    // its place must not matter.
    const TCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"check", "-x", Fixture("sound.txt")}, "-x"},
        {{"suggest", "grand", "--bogus"}, "--bogus"},
        {{"format", "-i", "-z"}, "-z"},
        {{"init", "--forse", "classe"}, "--forse"},
    };
    for (const TCase& c : cases) {
        const TRun run = RunTool(c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Option;
        EXPECT_EQ(run.Out, "") << c.Option;
        EXPECT_EQ(run.Err, "unknown option " + c.Option + "; flexalia-list --help lists them\n");
    }
    // The mistyped option comes before the folder name, and init must stop there without making
    // the folder.
    EXPECT_FALSE(fs::exists("classe"));
    // "File not found" shows that the word with a dash was tried as a file name; taken for an
    // option it would have been reported as unknown.
    EXPECT_EQ(RunTool({"--", "-absent.txt"}).Err, "File not found\n");
    EXPECT_EQ(RunTool({"suggest", "--", "grand"}).Out,
              "grand               - -  grande | grands | grandes\n");
}

// Options as getopt_long reads them: anywhere among the operands, a long option's value after
// "=", a value missing or given where none is taken, and --version after any command's name.
TEST(ListTool, ReadsOptionsAsEveryCommandLineToolDoes) {
    // The output is not part of a case because it follows from the status: the version for 0,
    // nothing for the rest.
    struct TCase {
        std::vector<std::string> Arguments;
        int Status;
        std::string Err;
    };
    // The version text is taken from a plain --version run, so the test does not have to change
    // with each release. Its beginning is checked first, since two empty outputs would compare
    // equal as well.
    const std::string version = RunTool({"--version"}).Out;
    ASSERT_TRUE(version.starts_with("flexalia-list ")) << version;
    // In the fourth case -i stands between two names and both still count as operands, which is
    // one too many for format. In the third, "File not found" shows that the text after "=" was
    // taken as the value of --from. In the last, --version wins over the word to suggest.
    const TCase cases[] = {
        {{"init", "--web=yes", "classe"}, 2, "option --web takes no value\n"},
        {{"init", "classe", "--from"},
         2,
         "usage: flexalia-list init [--force | --update] [--from FILE] [--web] FOLDER\n"},
        {{"init", "--from=absent.txt", "classe"}, 2, "File not found\n"},
        {{"format", "sound.txt", "-i", "other.txt"},
         2,
         "usage: flexalia-list format [-i] [FILE]\n"},
        {{"suggest", "grand", "--version"}, 0, ""},
    };
    for (const TCase& c : cases) {
        const TRun run = RunTool(c.Arguments);
        // The failure message prints the second argument, so a case added here needs at least two.
        EXPECT_EQ(run.Status, c.Status) << c.Arguments[1];
        EXPECT_EQ(run.Err, c.Err) << c.Arguments[1];
        EXPECT_EQ(run.Out, c.Status == 0 ? version : "") << c.Arguments[1];
    }
    EXPECT_FALSE(fs::exists("classe"));
}

// The tool speaks French under a French locale and English under any other; the messages of
// the program's own reader stay as the program shows them.
TEST(ListTool, SpeaksTheLanguageOfTheLocale) {
    // The tool can only speak French if the system has this locale. newlocale returns a null
    // locale when it has not been generated, and the assertion then stops with that reason instead
    // of a run of puzzling text mismatches below.
    const locale_t french = newlocale(LC_MESSAGES_MASK, "fr_FR.UTF-8", locale_t{});
    ASSERT_NE(french, locale_t{}) << "the French locale fr_FR.UTF-8 is not generated "
                                     "(scripts/install-packages.sh test generates it)";
    // The locale was opened only to see that it exists; the tool gets its language from the
    // environment variables passed to each run.
    freelocale(french);
    struct TCase {
        std::map<std::string, std::string> Environment;
        std::string Unknown;
    };
    const std::string english = "unknown option --bogus; flexalia-list --help lists them\n";
    const std::string inFrench =
        "option inconnue --bogus ; flexalia-list --help donne celles qui existent\n";
    // The cases follow the usual order of precedence: LC_ALL, then LC_MESSAGES, then LANG, with an
    // empty variable counting as unset. LC_ALL is given in every case, empty where it must not
    // decide, so that a value from the surrounding environment cannot. LANGUAGE picks the
    // catalogue even under a French locale, so "en" gives English there.
    const TCase cases[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}}, inFrench},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, inFrench},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "C.UTF-8"}}, inFrench},
        {{{"LC_ALL", "C.UTF-8"}}, english},
        {{{"LC_ALL", ""}}, english},                                // no locale at all
        {{{"LC_ALL", "de_DE.UTF-8"}}, english},                     // a locale without a catalogue
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "en"}}, english}, // the user's own choice
    };
    for (const TCase& c : cases) {
        const TRun run = RunTool({"--bogus"}, {.Environment = c.Environment});
        EXPECT_EQ(run.Status, 2);
        // The message shows the value of the first variable in map order, so a case needs at least
        // one. LANG and LANGUAGE sort before LC_ALL.
        EXPECT_EQ(run.Err, c.Unknown) << c.Environment.begin()->second;
    }
    const TRun absent = RunTool({"absent.txt"}, {.Environment = {{"LC_ALL", "fr_FR.UTF-8"}}});
    // This text comes from the program's own reader and stays English although the locale is
    // French.
    EXPECT_EQ(absent.Err, "File not found\n");

    // A report, a comment of suggest, and the desktop entry that init writes.
    const std::map<std::string, std::string> inFrance = {{"LC_ALL", "fr_FR.UTF-8"}};
    // The same list as in the test of repeated words, so the French report can be set against the
    // English one there.
    const TRun report = RunTool({Fixture("doubled.txt")}, {.Environment = inFrance});
    EXPECT_NE(report.Out.find("  <- figure aussi ligne 8, avec les mêmes formes : une ligne "
                              "suffit\n"),
              std::string::npos)
        << report.Out;
    // The totals are put together from parts with a singular and a plural: "1 mot inscrit" beside
    // "7 entrées". The newline in front makes sure that the total starts its own line.
    EXPECT_NE(report.Out.find("\n7 entrées, 4 irrégulières, 2 avec une forme vide, 1 hors de ses "
                              "colonnes, 1 mot inscrit plusieurs fois avec des formes "
                              "différentes, 1 mot inscrit plusieurs fois avec les mêmes formes\n"),
              std::string::npos)
        << report.Out;
    // The suggested line itself is list syntax and does not change with the language; only the
    // comment after it is translated.
    EXPECT_EQ(RunTool({"suggest", "malin"}, {.Environment = inFrance}).Out,
              "malin               - -  maline | malins | malines\n"
              "# malin : le dictionnaire a aussi maligne, malignes, qu’aucune paire de codes ne "
              "donne\n");
    const flexalia::test::TempWorkDir dir;
    struct TEntryCase {
        std::string Folder;
        std::string Locale;
        std::string Comment;
    };
    // Each case uses a folder of its own, because a second init in the same folder would be
    // refused for the files already there.
    for (const TEntryCase& c : {TEntryCase{"fr", "fr_FR.UTF-8", "Flexalia avec la liste de "},
                                TEntryCase{"en", "C.UTF-8", "Flexalia with the list of "}}) {
        // XDG_DATA_HOME is emptied so that the entry goes below HOME, which is where the test then
        // reads it.
        const TRun init =
            RunTool({"init", c.Folder}, {.Environment = {{"LC_ALL", c.Locale},
                                                         {"HOME", dir.path().string()},
                                                         {"XDG_DATA_HOME", ""}}});
        ASSERT_EQ(init.Status, 0) << init.Err;
        const std::string entry =
            Slurp(dir.path() / ".local/share/applications" / ("flexalia-" + c.Folder + ".desktop"));
        // The comment in the entry ends with the full path of the folder, although init was given
        // only the relative name.
        EXPECT_NE(entry.find("\nComment=" + c.Comment + (dir.path() / c.Folder).string() + "\n"),
                  std::string::npos)
            << entry;
    }
}

// --- The author's commands, as run ------------------------------------------------------------

TEST(ListTool, AnswersHelpAfterEveryCommand) {
    for (const char* command : {"check", "suggest", "format", "init"}) {
        const TRun run = RunTool({command, "--help"});
        EXPECT_EQ(run.Status, 0) << command;
        EXPECT_TRUE(run.Out.starts_with("usage: flexalia-list [check] [FILE]\n")) << run.Out;
        EXPECT_EQ(run.Err, "") << command;
    }
}

TEST(ListTool, EveryCommandSaysSoWhenItsOutputCannotBeWritten) {
    const flexalia::test::TempWorkDir dir;
    // The last command below would otherwise write its desktop entry into the real home folder.
    const std::map<std::string, std::string> home = {{"HOME", (dir.path() / "home").string()},
                                                     {"XDG_DATA_HOME", ""}};
    // Each way the tool writes to its standard output is covered: help, version, report, laid-out
    // list, suggestions and the lines init prints.
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"format", "--help"},
        {"check", Fixture("sound.txt")},
        {"format", Fixture("misaligned.txt")},
        {"suggest", "bon"},
        {"init", (dir.path() / "classe").string()},
    };
    for (const std::vector<std::string>& command : commands) {
        // Opening /dev/full works but every write to it fails for lack of space. Output held in a
        // buffer may fail only when it is flushed, so the tool has to check that last step too, or
        // it would return 0 with nothing written.
        const TRun run = RunTool(command, {.Environment = home, .Output = "/dev/full"});
        EXPECT_EQ(run.Status, 2) << command.front();
        // Only the end of the standard error is compared, because a command may have other
        // messages to give first, as format has for the lines it lays out.
        EXPECT_TRUE(run.Err.ends_with("Write error\n")) << command.front() << ": " << run.Err;
    }
}

TEST(ListTool, CheckShowsWhatTheDictionaryHasAndLinesOutOfTheirColumns) {
    const flexalia::test::TempWorkDir dir;
    // Each line meets a different answer: codes that should be others, a word no pair of codes
    // fits, a feminine listed as the word, a tab in place of the blanks, and an entry that is
    // right.
    dir.write("adjectifs.txt", "heureux             - -\n"
                               "conservateur        R -\n"
                               "fraîche             - -\n"
                               "beau\tR R\n"
                               "bleu                R -\n");
    const TRun run = RunTool({"check"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(
        run.Out,
        "!     1  heureux             - -  heureuxe | heureuxs | heureuxes  <- the dictionary "
        "does not attest these forms; it has heureuse | heureux | heureuses, which the codes "
        "R R give\n"
        "!     2  conservateur        R -  conservateuse | conservateurs | conservateuses  <- "
        "no code pair fits; the dictionary gives conservatrice | conservateurs | "
        "conservatrices: feminine -teur → -trice outside the built-in words\n"
        "!     3  fraîche             - -  fraîche | fraîches | fraîches  <- the dictionary "
        "knows it, but not as a masculine singular adjective\n"
        "!     4  beau\tR R  <- a tab stands where blanks belong; laid out (as flexalia-list "
        "format does): beau                R R\n"
        "      5  bleu                R -  bleue | bleus | bleues\n"
        "4 entries, 2 irregular, 0 with an empty form, 1 too short (skipped), 3 not attested "
        "by the dictionary\n");

    // Without the dictionary the rest of the check stands, and one line says what is missing.
    const TRun alone = RunTool({}, {.Environment = {{"XDG_DATA_DIRS", "/nonexistent"}}});
    // The tab line is still at fault without any dictionary, so the status stays 1.
    EXPECT_EQ(alone.Status, 1);
    EXPECT_EQ(alone.Err, "No French dictionary with word analyses in /nonexistent/hunspell "
                         "(install the Debian package hunspell-fr-comprehensive): the forms were "
                         "not checked against it\n");
    EXPECT_NE(alone.Out.find("\n      2  conservateur        R -  conservateuse | "
                             "conservateurs | conservateuses\n"),
              std::string::npos)
        << alone.Out;
}

// The list is reached through a symbolic link, and replacing it must change the file behind the
// link while leaving the link, the permissions and the rest of the folder as they were.
TEST(ListTool, FormatInPlaceReplacesTheListWholeAndKeepsItsLink) {
    const flexalia::test::TempWorkDir dir;
    const std::string misaligned = Slurp(Fixture("misaligned.txt"));
    dir.write("liste.txt", misaligned);
    // 0640 is not what a newly created file usually gets, so the check further down can tell kept
    // permissions from default ones.
    fs::permissions(dir.path() / "liste.txt", fs::perms(0640));
    fs::create_symlink("liste.txt", dir.path() / "adjectifs.txt");
    // The inode number is noted before anything runs; it identifies the file itself, whatever its
    // name or content.
    struct stat before {};
    ASSERT_EQ(stat("liste.txt", &before), 0);

    // The dry run comes first: its output and messages are what the run with -i is compared with.
    const TRun shown = RunTool({"format"});
    EXPECT_EQ(shown.Status, 1) << "two lines cannot be laid out";
    EXPECT_EQ(shown.Out, Slurp(Fixture("misaligned.formatted.txt")));
    EXPECT_EQ(Slurp("liste.txt"), misaligned) << "without -i nothing is written";

    // The same work written to the file: the list moves from the standard output into liste.txt,
    // while status and messages stay the same.
    const TRun replaced = RunTool({"format", "-i"});
    EXPECT_EQ(replaced.Status, 1);
    EXPECT_EQ(replaced.Out, "");
    EXPECT_EQ(replaced.Err, shown.Err);
    // Renaming the new file onto adjectifs.txt itself would have turned the link into a plain file
    // and left liste.txt with the old text.
    EXPECT_TRUE(fs::is_symlink("adjectifs.txt"));
    EXPECT_EQ(Slurp("liste.txt"), Slurp(Fixture("misaligned.formatted.txt")));
    struct stat after {};
    ASSERT_EQ(stat("liste.txt", &after), 0);
    // The old file exists until the rename, so a new file beside it must have another inode. A
    // reader that opens the list meanwhile gets the old text or the new, never half of one.
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed into place, not one rewritten";
    // The mask drops the bits for the file type from st_mode and keeps the permissions with the
    // set-id and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"adjectifs.txt", "liste.txt"}))
        << "no temporary file is left behind";

    // A list with nothing to lay out is not touched at all.
    const TRun again = RunTool({"format", "-i", "liste.txt"});
    struct stat unchanged {};
    ASSERT_EQ(stat("liste.txt", &unchanged), 0);
    // The same inode means that no new file was renamed over this one, although the list still has
    // lines that cannot be laid out.
    EXPECT_EQ(unchanged.st_ino, after.st_ino);
}

// A list saved as "UTF-8 with BOM" is checked as the same list without, and laid out without
// the mark, which format -i takes away.
TEST(ListTool, ChecksAndLaysOutAListSavedWithAByteOrderMark) {
    const flexalia::test::TempWorkDir dir;
    const std::string sound = Slurp(Fixture("sound.txt"));
    // EF BB BF is the byte-order mark in UTF-8. Left in place it would become part of the first
    // line, so a word there would not be found and its codes would stand out of their columns.
    dir.write("adjectifs.txt", "\xEF\xBB\xBF" + sound);
    const TRun checked = RunTool({"check"});
    EXPECT_EQ(checked.Status, 0) << checked.Out;
    // The whole report must match the one for the fixture, which also shows that the mark shifts
    // no line number.
    EXPECT_EQ(checked.Out, RunTool({Fixture("sound.txt")}).Out);

    const TRun shown = RunTool({"format"});
    EXPECT_EQ(shown.Status, 0);
    EXPECT_EQ(shown.Out, sound);
    EXPECT_EQ(shown.Err, "line 1: the byte-order mark before it is left out; laid out\n");
    const TRun replaced = RunTool({"format", "-i"});
    EXPECT_EQ(replaced.Status, 0);
    // The file is byte for byte the fixture again, so the mark is the only thing that was taken
    // out.
    EXPECT_EQ(Slurp("adjectifs.txt"), sound);
}

// With -i the command writes a file, so a mistyped name must not create an empty list under that
// name.
TEST(ListTool, FormatReportsAListItCannotReadWithTheReadersMessage) {
    const flexalia::test::TempWorkDir dir;
    const TRun run = RunTool({"format", "-i", "absent.txt"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "File not found\n");
    EXPECT_FALSE(fs::exists("absent.txt"));
}

TEST(ListTool, SuggestTakesWordsFromItsInputAndSaysWhenTheDictionaryIsMissing) {
    // A line far longer than any word is passed over without being held whole.
    const TRun run =
        RunTool({"suggest"}, {.Input = "grand\n\n# a comment\r\n  doux \r\n" +
                                       std::string(1 << 20, 'a') + "\nflexaliesque\nvert"});
    EXPECT_EQ(run.Status, 1) << "one word is unknown";
    // Lines are counted as they come in, with blank lines and comments: grand is 1, the comment 3,
    // doux 4 and the row of 1048576 letters 5. Blanks and the CR around doux are cut off. The last
    // word has no newline after it and must still be answered.
    EXPECT_EQ(run.Out, "grand               - -  grande | grands | grandes\n"
                       "doux                E R  douce | doux | douces\n"
                       "# line 5 of the input is longer than 1024 bytes: no word, passed over\n"
                       "# flexaliesque: unknown to the dictionary\n"
                       "vert                - -  verte | verts | vertes\n");

    // Nor is a word of several senses settled until the teacher keeps one.
    EXPECT_EQ(RunTool({"suggest", "vert", "marron"}).Status, 1);
    // The remark that malin also has maligne in the dictionary is for information and does not
    // count as an open question, so the status is 0.
    EXPECT_EQ(RunTool({"suggest", "vert", "malin"}).Status, 0);

    // Here a missing dictionary ends the command with status 2, while check goes on without one:
    // suggest has nothing to say that does not come from it.
    const TRun missing =
        RunTool({"suggest", "beau"}, {.Environment = {{"XDG_DATA_DIRS", "/nonexistent"}}});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "No French dictionary with word analyses in /nonexistent/hunspell "
                           "(install the Debian package hunspell-fr-comprehensive)\n");
}

TEST(ListTool, SpellsOutControlBytesAndJudgesTheWholeWord) {
    const flexalia::test::TempWorkDir dir;
    // An escape sequence that clears the terminal, a NUL byte and a C1 control, inside words.
    const std::string clear = "vert\x1B[2J";
    // The NUL is added as a single character, because a string literal holding one would be cut
    // short there when turned into a std::string.
    const std::string nul = std::string("bon") + '\0' + "x";
    // C2 85 is the UTF-8 form of U+0085: two bytes, one character.
    const std::string next = "gr\xC2\x85is";
    // Each word is padded to 20 characters, so that the codes stand in columns 21 and 23: 8 and 12
    // for the first, 5 and 15 for the others. The third has 6 bytes but 5 characters, and it is
    // the characters that count.
    dir.write("adjectifs.txt", clear + std::string(12, ' ') + "- -\n" + nul + std::string(15, ' ') +
                                   "- -\n" + next + std::string(15, ' ') + "- -\n");
    // Counts the control characters that got through raw. Newlines and tabs are allowed, since the
    // tool uses them itself. The C1 control is searched for as its pair of bytes, because 0x85
    // alone also occurs inside ordinary UTF-8 letters.
    const auto controls = [](const std::string& text) {
        return std::count_if(text.begin(), text.end(),
                             [](unsigned char c) {
                                 // The parameter is an unsigned char, so the bytes of accented
                                 // letters are above 0x7F; as signed values they would be negative
                                 // and count as controls.
                                 return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
                             }) +
               (text.find("\xC2\x85") == std::string::npos ? 0 : 1);
    };

    const TRun check = RunTool({"check"});
    EXPECT_EQ(controls(check.Out), 0) << check.Out;
    for (const char* shown : {"vert\\x1B[2J", "bon\\x00x", "gr\\u0085is"}) {
        EXPECT_NE(check.Out.find(shown), std::string::npos) << shown << " in " << check.Out;
    }
    // The word is looked up whole, not as "bon".
    EXPECT_NE(check.Out.find("bon\\x00xes  <- unknown to the dictionary\n"), std::string::npos)
        << check.Out;

    // The words must be cleaned on this path too: here they come from the input and are printed in
    // a comment, not in a report row.
    const TRun suggest = RunTool({"suggest"}, {.Input = clear + "\n" + nul + "\n"});
    EXPECT_EQ(controls(suggest.Out), 0) << suggest.Out;
    EXPECT_EQ(suggest.Out, "# vert\\x1B[2J: unknown to the dictionary\n"
                           "# bon\\x00x: unknown to the dictionary\n");
}

// The progress line appears only when the standard error is a terminal. RunTool collects that
// stream as text, so this test sets up a pseudo-terminal and starts the tool itself.
TEST(ListTool, CheckTellsHowFarItIsOnATerminal) {
    const flexalia::test::TempWorkDir dir;
    dir.write("adjectifs.txt", "vert                - -\nbleu                R -\n");
    // The standard error on a terminal of its own, the standard output to a file.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // Both calls must come before the other end is opened by its name, or that opening is refused.
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    // argv and envp hold plain char pointers, so the strings stay in named variables that live
    // past the spawn.
    std::vector<std::string> words = {FLEXALIA_LIST_TOOL, "check"};
    const std::vector<char*> argv = flexalia::test::SpawnArray(words);
    std::vector<std::string> variables = flexalia::test::ToolEnvironment();
    const std::vector<char*> envp = flexalia::test::SpawnArray(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added. The report goes to a file so that
    // the terminal gets the progress text and nothing else.
    posix_spawn_file_actions_addopen(&actions, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the tool. This
    // process does not open that end itself, or the read loop below would never see it closed.
    posix_spawn_file_actions_addopen(&actions, 2, ptsname(terminal), O_RDWR | O_NOCTTY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::string shown;
    char buffer[256];
    // The terminal's other end reads until the tool, its last user, has closed it.
    for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    // Waiting comes only after everything has been read: the other way round, a tool blocked on a
    // full terminal buffer and a test waiting for its exit would hold each other up.
    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Each step starts with a carriage return and overwrites the one before. With two entries the
    // first makes 50 % and the second 100 %. The last carriage return and the escape sequence that
    // erases to the end of the line leave the terminal empty again.
    EXPECT_EQ(shown, "\rchecking adjectifs.txt: 50 %\rchecking adjectifs.txt: 100 %\r\x1B[K");
    // The nine characters are the seven places of the line number and the two blanks after it, so
    // the report starts at once, with no progress text in the file.
    EXPECT_EQ(Slurp("out.txt").substr(0, 9), "      1  ");

    // Elsewhere it keeps quiet.
    const TRun quiet = RunTool({"check"});
    EXPECT_EQ(quiet.Status, 0);
    EXPECT_EQ(quiet.Err, "");
}

// Gives each init test its own temporary working folder and a home inside it, so that the folders
// and desktop entries init makes stay apart from the user's and from those of other tests. A test
// passes Environment to RunTool and then finds the entry with Entry.
class InitTest : public ::testing::Test {
protected:
    const flexalia::test::TempWorkDir Dir;
    // The home folder is not created beforehand, so init has to make the whole path down to the
    // applications folder. The empty XDG_DATA_HOME counts as unset and hides a value from the
    // surrounding environment.
    std::map<std::string, std::string> Environment() const {
        return {{"HOME", (Dir.path() / "home").string()}, {"XDG_DATA_HOME", ""}};
    }
    // Holds only for runs under Environment: with XDG_DATA_HOME set, the entry goes elsewhere.
    fs::path Entry(const std::string& name) const {
        return Dir.path() / "home/.local/share/applications" / name;
    }
};

TEST_F(InitTest, MakesAFolderWithTheDeliveredFilesAndAValidEntry) {
    // The blank and the double quotes are there because they need care in a file name, in a
    // desktop entry and in a shell command.
    const TRun run = RunTool({"init", "ma liste \"2\""}, {.Environment = Environment()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const fs::path folder = Dir.path() / "ma liste \"2\"";
    // In the name of the entry each blank or quote becomes one dash, and neighbours are not
    // merged: the blank and the quote before the 2 give two dashes, the quote after it gives one.
    const fs::path entry = Entry("flexalia-ma-liste--2-.desktop");
    EXPECT_EQ(run.Out, "made " + (folder / "adjectifs.txt").string() + " (the delivered list)\n" +
                           "made " + (folder / "help1.txt").string() + " (the delivered help)\n" +
                           "made " + (folder / "help2.txt").string() + " (the delivered help)\n" +
                           "made " + entry.string() + " (the desktop entry)\n");
    for (const char* name : {"adjectifs.txt", "help1.txt", "help2.txt"}) {
        EXPECT_EQ(Slurp(folder / name), Slurp(fs::path(FLEXALIA_SHARE) / name)) << name;
    }
    const std::string text = Slurp(entry);
    // Path and Name keep the folder's name as it is; only the file name of the entry is
    // simplified.
    EXPECT_NE(text.find("\nPath=" + folder.string() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Flexalia (ma liste \"2\")\n"), std::string::npos) << text;
    // The single quotes keep the shell from splitting the path at its blank and from reading its
    // double quotes. Both output streams go to a file, so that a warning that leaves the status at
    // 0 still shows up in the next comparison.
    const std::string validate = std::string(FLEXALIA_DESKTOP_FILE_VALIDATE) + " '" +
                                 entry.string() + "' > validate.out 2>&1";
    EXPECT_EQ(std::system(validate.c_str()), 0);
    EXPECT_EQ(Slurp("validate.out"), "");
}

TEST_F(InitTest, RefusesToOverwriteUnlessToldAndTakesAListOfOnesOwn) {
    // A list of one line cannot be mistaken for the delivered one when the folder is read back.
    Dir.write("mine.txt", "beau                R R\n");
    fs::create_directories(Dir.path() / "classe");
    // Only the second help file is in the way. The list is made before it, so a check done file by
    // file would already have written the list.
    Dir.write("classe/help2.txt", "my own help\n");

    const TRun refused =
        RunTool({"init", "classe", "--from", "mine.txt"}, {.Environment = Environment()});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err, (Dir.path() / "classe/help2.txt").string() +
                               " exists already; nothing was written (--force replaces every file, "
                               "--update only the list and the page)\n");
    // Neither the list nor the entry exists, so all the targets were looked at before the first
    // was written.
    EXPECT_FALSE(fs::exists(Dir.path() / "classe/adjectifs.txt"));
    EXPECT_FALSE(fs::exists(Entry("flexalia-classe.desktop")));
    EXPECT_EQ(Slurp("classe/help2.txt"), "my own help\n");

    const TRun forced = RunTool({"init", "--force", "--from", "mine.txt", "classe"},
                                {.Environment = Environment()});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    // What stood there is said to be replaced, what did not to be made.
    const fs::path folder = Dir.path() / "classe";
    // The lines come in the order list, help files, entry, each with its source in brackets. Only
    // help2.txt stood there before, so it alone is replaced.
    EXPECT_EQ(forced.Out,
              "made " + (folder / "adjectifs.txt").string() + " (a copy of mine.txt)\n" + "made " +
                  (folder / "help1.txt").string() + " (the delivered help)\n" + "replaced " +
                  (folder / "help2.txt").string() + " (the delivered help)\n" + "made " +
                  Entry("flexalia-classe.desktop").string() + " (the desktop entry)\n");
    EXPECT_EQ(Slurp("classe/adjectifs.txt"), "beau                R R\n");
    // --force does not spare the teacher's own help: the delivered text is back.
    EXPECT_EQ(Slurp("classe/help2.txt"), Slurp(fs::path(FLEXALIA_SHARE) / "help2.txt"));
    EXPECT_TRUE(fs::exists(Entry("flexalia-classe.desktop")));

    // A tool away from its delivered files says where it looked for them.
    fs::create_directories(Dir.path() / "bin");
    // The tool looks for its files from where it stands itself, so a copy in another bin folder
    // finds none. In the launcher below, the shell gets the copy as $0 and the usual tool as $1;
    // shift drops the latter and exec runs the copy with "init loin".
    fs::copy_file(FLEXALIA_LIST_TOOL, Dir.path() / "bin/flexalia-list");
    // The launcher runs the copy in place of the tool it is handed.
    const TRun away =
        RunTool({"init", "loin"}, {.Environment = Environment(),
                                   .Launcher = {"/bin/sh", "-c", "shift; exec \"$0\" \"$@\"",
                                                (Dir.path() / "bin/flexalia-list").string()}});
    EXPECT_EQ(away.Status, 2);
    // From bin/flexalia-list the place searched is share/flexalia beside bin.
    EXPECT_EQ(away.Err, "The delivered files are not in " +
                            (Dir.path() / "share/flexalia").string() +
                            ", where the install puts them beside flexalia-list\n");
    EXPECT_FALSE(fs::exists(Dir.path() / "loin"));

    // XDG_DATA_HOME names the applications folder when it is set.
    const TRun elsewhere = RunTool(
        {"init", "autre"}, {.Environment = {{"HOME", "/nonexistent"},
                                            {"XDG_DATA_HOME", (Dir.path() / "data").string()}}});
    EXPECT_EQ(elsewhere.Status, 0) << elsewhere.Err;
    EXPECT_TRUE(fs::exists(Dir.path() / "data/applications/flexalia-autre.desktop"));
}

// An update replaces the list it is given and the page, and keeps the files a teacher may have
// edited, or makes them where they are missing.
TEST_F(InitTest, UpdatesOnlyTheListAndThePage) {
    // Sets up a tool with delivered files of its own below usr, so that the test can change the
    // page there between runs, as an upgrade would. The words returned go in as the launcher of
    // each run.
    const std::vector<std::string> installed =
        flexalia::test::InstalledCopy(Dir.path() / "usr", {{"index.html", "<p>page 1</p>\n"}});
    const TRun made =
        RunTool({"init", "--web", "classe"}, {.Environment = Environment(), .Launcher = installed});
    ASSERT_EQ(made.Status, 0) << made.Err;
    // From here to the removal of help2.txt the folder is given one file of each sort: edited,
    // unknown to the tool, and missing.
    Dir.write("classe/help1.txt", "the teacher's own help\n");
    Dir.write("classe/notes.txt", "the teacher's notes\n");
    fs::remove(Dir.path() / "classe/help2.txt");
    // Changing the delivered page lets the test tell a page copied anew from the one the first
    // init made.
    Dir.write("usr/share/flexalia/web/index.html", "<p>page 2</p>\n");
    Dir.write("nouvelle.txt", "beau                R R\n");
    // Read before the updates, as the reference for the entry staying the same to the byte.
    const std::string entry = Slurp(Entry("flexalia-classe.desktop"));

    const fs::path folder = Dir.path() / "classe";
    // The lines for the desktop entry are left out of a case because both updates keep it; the
    // loop adds that line itself.
    struct TCase {
        std::vector<std::string> Arguments;
        std::string List;  // the list after the update
        std::string Lines; // what the update says of the list, the page and the help files
    };
    const std::string kept = "kept " + (folder / "help1.txt").string() + " as it is\n";
    const std::string page = "replaced " + (folder / "index.html").string() + " (the web page)\n";
    // The order of the cases matters, since both work on the same folder: the first makes the
    // missing help2.txt and says "made", the second finds it there and says "kept".
    const std::vector<TCase> cases = {
        // Without a list of its own, the teacher's list stays.
        {{"init", "--update", "--web", "classe"},
         Slurp(fs::path(FLEXALIA_SHARE) / "adjectifs.txt"),
         "kept " + (folder / "adjectifs.txt").string() + " as it is\n" + kept + "made " +
             (folder / "help2.txt").string() + " (the delivered help)\n" + page},
        {{"init", "--update", "--web", "--from", "nouvelle.txt", "classe"},
         "beau                R R\n",
         "replaced " + (folder / "adjectifs.txt").string() + " (a copy of nouvelle.txt)\n" + kept +
             "kept " + (folder / "help2.txt").string() + " as it is\n" + page},
    };
    for (const TCase& c : cases) {
        const TRun run =
            RunTool(c.Arguments, {.Environment = Environment(), .Launcher = installed});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out,
                  c.Lines + "kept " + Entry("flexalia-classe.desktop").string() + " as it is\n");
        // The list follows the --from option alone: the first update leaves the delivered list and
        // the second puts the one-line list in its place.
        EXPECT_EQ(Slurp("classe/adjectifs.txt"), c.List);
        EXPECT_EQ(Slurp("classe/index.html"), "<p>page 2</p>\n");
        EXPECT_EQ(Slurp("classe/help1.txt"), "the teacher's own help\n");
        EXPECT_EQ(Slurp("classe/help2.txt"), Slurp(fs::path(FLEXALIA_SHARE) / "help2.txt"));
        // A file that init does not know is neither removed nor mentioned in the output.
        EXPECT_EQ(Slurp("classe/notes.txt"), "the teacher's notes\n");
        EXPECT_EQ(Slurp(Entry("flexalia-classe.desktop")), entry);
    }

    // The two options contradict each other on the files a teacher may have edited, so the command
    // asks for one of them instead of choosing.
    const TRun both = RunTool({"init", "--force", "--update", "classe"},
                              {.Environment = Environment(), .Launcher = installed});
    EXPECT_EQ(both.Status, 2);
    EXPECT_EQ(both.Err, "--force replaces every file and --update only the list and the page: "
                        "give one of them\n");
}

// Two classes' folders of one name get a desktop entry each, and --force never points the
// first class's entry at the second folder.
TEST_F(InitTest, GivesEveryFolderAnEntryOfItsOwn) {
    // Only the last part of the path goes into the name of the entry, so both folders ask for
    // flexalia-liste.desktop and the second has to take a number.
    for (const char* folder : {"4e/liste", "5e/liste"}) {
        const TRun run = RunTool({"init", folder}, {.Environment = Environment()});
        EXPECT_EQ(run.Status, 0) << run.Err;
    }
    // Returns the value of the Path line, or an empty string if there is none. The text searched
    // for is 6 characters long, so with it at 10 and the next newline at 30 the value is the 14
    // characters from 16 on. The search for the end starts at at + 1 to pass the newline that
    // begins the match.
    const auto pathOf = [&](const std::string& name) {
        const std::string text = Slurp(Entry(name));
        const std::size_t at = text.find("\nPath=");
        return at == std::string::npos ? std::string()
                                       : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
    };
    // The first folder keeps the plain name and the second gets -2; the pairs are compared again
    // after the forced runs.
    EXPECT_EQ(pathOf("flexalia-liste.desktop"), (Dir.path() / "4e/liste").string());
    EXPECT_EQ(pathOf("flexalia-liste-2.desktop"), (Dir.path() / "5e/liste").string());

    // Again, with --force: each folder's own entry is replaced, and no third one is made.
    for (const char* folder : {"5e/liste", "4e/liste"}) {
        // The folders now come in the reverse order, so a choice of entry by first free or first
        // found name would swap them. The entry has to be recognised by the folder its Path names.
        const TRun run = RunTool({"init", "--force", folder}, {.Environment = Environment()});
        EXPECT_EQ(run.Status, 0) << run.Err;
    }
    EXPECT_EQ(pathOf("flexalia-liste.desktop"), (Dir.path() / "4e/liste").string());
    EXPECT_EQ(pathOf("flexalia-liste-2.desktop"), (Dir.path() / "5e/liste").string());
    EXPECT_FALSE(fs::exists(Entry("flexalia-liste-3.desktop")));
    // Without it, a folder's own entry is in the way as before.
    const TRun again = RunTool({"init", "5e/liste"}, {.Environment = Environment()});
    // A free number would be available, but the folder has its files and its entry already, so the
    // run is refused instead of adding another.
    EXPECT_EQ(again.Status, 2);
}

// A name that is not UTF-8 (an overlong NUL, C0 80) cannot stand in a desktop entry: refused,
// with its bytes shown, before anything is made.
TEST_F(InitTest, RefusesAFolderNameThatIsNotUtf8) {
    // Linux allows any bytes but a slash and NUL in a file name, so such a folder could well be
    // made; it is the desktop entry that cannot hold the name.
    const TRun run = RunTool({"init", "liste\xC0\x80"}, {.Environment = Environment()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    // The readable part of the path is printed as it is and the two bytes that are not UTF-8 are
    // spelled out, so the message itself stays valid text.
    EXPECT_EQ(run.Err, (Dir.path() / "liste").string() +
                           "\\xC0\\x80: a desktop entry can only name a folder whose name is UTF-8 "
                           "text\n");
    EXPECT_FALSE(fs::exists(Dir.path() / "liste\xC0\x80"));
    // This is the name the entry would get with each of the two bytes turned into a dash.
    EXPECT_FALSE(fs::exists(Entry("flexalia-liste--.desktop")));
}

} // namespace
