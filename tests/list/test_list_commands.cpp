// SPDX-License-Identifier: GPL-3.0-or-later

// The list author's commands, judged on their own: the codes suggested for each kind of word,
// and the layout of a list whose entries stand out of their columns.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "judge/dictionary.h"
#include "judge/format.h"
#include "judge/suggest.h"
#include "runtool.h"
#include "testutil.h"
#include "tools/atomicfile.h"
#include "tools/init.h"

namespace {

using namespace flexalia;

// The dictionary is constructed on the first call and kept until the process ends, so the Suggest
// tests share one instance instead of building it again for each word.
TFrenchDictionary& Dictionary() {
    static TFrenchDictionary dictionary(FLEXALIA_FRENCH_AFF, FLEXALIA_FRENCH_DIC);
    return dictionary;
}

// Returns the fixture as one string, so a comparison with it is byte for byte: tabs, trailing
// blanks and the final newline all count.
std::string Fixture(const char* name) {
    return test::Slurp(std::filesystem::path(FLEXALIA_LIST_FIXTURES) / name);
}

// Each word goes through Suggest and ShowSuggestion, and the whole text is compared, explanations
// included. A line ready for the list starts with the word; whatever the teacher must first decide
// or read starts with "# ". The forms stand in the order feminine singular, masculine plural,
// feminine plural.
TEST(Suggest, GivesTheSimplestAttestedPairsOrSaysWhyNone) {
    struct TCase {
        // Names the case in a failure message only; Suggest never sees it.
        std::string_view Kind;
        std::string Word;
        // The complete output, with the newline that ends each line; a suggestion may take several
        // lines.
        std::string Expected;
    };
    // The word is padded to 20 characters and the codes stand in columns 21 and 23. "fatigué" has
    // 7 characters but 8 bytes in UTF-8, so it takes 13 blanks. "algébro-différentiel" has exactly
    // 20 characters and touches its first code; "américano-néerlandais" has 21 and is refused.
    // Pairs that give the same three forms count as one, and the simplest is shown: "rose" and
    // "fatal" come out as "- -" here, although the delivered list must code them "N -" and "- R".
    const TCase cases[] = {
        {"regular", "grand", "grand               - -  grande | grands | grandes\n"},
        {"a past participle", "fatigué",
         "fatigué             - -  fatiguée | fatigués | fatiguées\n"},
        {"feminine -x", "heureux", "heureux             R R  heureuse | heureux | heureuses\n"},
        {"feminine -f", "neuf", "neuf                R -  neuve | neufs | neuves\n"},
        // The dictionary's own forms that no code gives are named below the line.
        {"feminine -eau", "beau",
         "beau                R R  belle | beaux | belles\n"
         "# beau: the dictionary also has bels, which no code pair gives\n"},
        {"feminine -ou", "fou",
         "fou                 R -  folle | fous | folles\n"
         "# fou: the dictionary also has fols, which no code pair gives\n"},
        {"feminine -er", "cher", "cher                R -  chère | chers | chères\n"},
        {"feminine -g", "long", "long                R -  longue | longs | longues\n"},
        {"feminine -teur", "menteur", "menteur             R -  menteuse | menteurs | menteuses\n"},
        {"feminine -eur", "trompeur",
         "trompeur            R -  trompeuse | trompeurs | trompeuses\n"},
        {"feminine -c", "public", "public              R -  publique | publics | publiques\n"},
        {"feminine -el", "cruel", "cruel               R -  cruelle | cruels | cruelles\n"},
        {"feminine -s, plural -s", "gris", "gris                - R  grise | gris | grises\n"},
        {"feminine -et", "muet", "muet                R -  muette | muets | muettes\n"},
        // -u gives what the regular code gives: the simpler pair stands alone.
        {"feminine -u", "bleu", "bleu                - -  bleue | bleus | bleues\n"},
        {"plural -al", "national", "national            - R  nationale | nationaux | nationales\n"},
        {"table: -trice", "créateur",
         "créateur            R -  créatrice | créateurs | créatrices\n"},
        {"table: exception", "vieux", "vieux               E R  vieille | vieux | vieilles\n"},
        {"table: -uë, and the spelling -üe", "aigu",
         "aigu                R -  aiguë | aigus | aiguës\n"
         "# aigu: the dictionary also has aigüe, aigües, which no code pair gives\n"},
        {"table: exception, and the spelling without a circumflex", "frais",
         "frais               E R  fraîche | frais | fraîches\n"
         "# frais: the dictionary also has fraiche, fraiches, which no code pair gives\n"},
        {"a second feminine", "malin",
         "malin               - -  maline | malins | malines\n"
         "# malin: the dictionary also has maligne, malignes, which no code pair gives\n"},
        // "limites" is filed as an invariable form too: a pair gives it, so it is not named.
        {"a plural filed in every slot", "limite",
         "# limite: 2 code pairs fit with different forms, one for each sense or spelling; keep "
         "the line you mean and take away its \"# \"\n"
         "# limite              - -  limite | limites | limites\n"
         "# limite              I -  limite | limite | limite\n"},
        {"a feminine filed as a word of its own", "exprès",
         "# exprès: no code pair fits; the dictionary gives expresse | exprès | expresses: "
         "feminine -rès → -resse, which no code gives; the dictionary files the feminine "
         "expresse as an adjective of its own\n"},
        // "ruser" takes no object: its participle "rusé" is invariable, and no adjective.
        {"an adjective that is also a verb's invariable participle", "rusé",
         "rusé                - -  rusée | rusés | rusées\n"},
        {"the keyboard's apostrophe", "p'tit",
         "p'tit               - -  p'tite | p'tits | p'tites\n"},
        {"the typographic apostrophe", "p\u2019tit",
         "p\u2019tit               - -  p\u2019tite | p\u2019tits | p\u2019tites\n"},
        {"an apostrophe in a plural -aux", "prud'homal",
         "prud'homal          - R  prud'homale | prud'homaux | prud'homales\n"},
        {"table: -als", "fatal", "fatal               - -  fatale | fatals | fatales\n"},
        {"a colour that agrees", "rose", "rose                - -  rose | roses | roses\n"},
        {"an invariable colour", "orange", "orange              I -  orange | orange | orange\n"},
        // Two senses with forms of their own: the teacher keeps the line of the one meant.
        {"two senses", "marron",
         "# marron: 2 code pairs fit with different forms, one for each sense or spelling; keep "
         "the line you mean and take away its \"# \"\n"
         "# marron              R -  marronne | marrons | marronnes\n"
         "# marron              I -  marron | marron | marron\n"},
        {"-teur/-trice outside the table", "conservateur",
         "# conservateur: no code pair fits; the dictionary gives conservatrice | conservateurs | "
         "conservatrices: feminine -teur → -trice outside the built-in words\n"},
        {"a change no code gives", "bref",
         "# bref: no code pair fits; the dictionary gives brève | brefs | brèves: feminine -ef → "
         "-ève, which no code gives\n"},
        {"invariable feminine, variable plural", "chic",
         "# chic: no code pair fits; the dictionary gives chic | chics | chics: the feminine is "
         "the word itself, which only the invariable codes give, and they keep the plural "
         "unchanged too\n"},
        {"unknown", "flexaliesque", "# flexaliesque: unknown to the dictionary\n"},
        {"a capital", "Heureux",
         "# Heureux: the dictionary has it only in small letters; write the word as the learner "
         "is to write it\n"},
        {"a capital on a participle", "Fatigué",
         "# Fatigué: the dictionary has it only in small letters; write the word as the learner "
         "is to write it\n"},
        {"an adjective in capitals", "BCBG", "BCBG                I -  BCBG | BCBG | BCBG\n"},
        {"another form of a word", "vieil",
         "# vieil: the dictionary has it only as a form of vieux; write its masculine singular\n"},
        {"not an adjective", "maison",
         "# maison: the dictionary knows it, but not as a masculine singular adjective\n"},
        {"20 characters with accents", "algébro-différentiel",
         "algébro-différentielR -  algébro-différentielle | algébro-différentiels | "
         "algébro-différentielles\n"},
        {"21 characters", "américano-néerlandais",
         "# américano-néerlandais: longer than 20 characters, more than the list's word column "
         "holds\n"},
        {"blanks around the word", " \tvert ", "vert                - -  verte | verts | vertes\n"},
    };
    for (const TCase& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports every case that a change
        // of wording or of rules has touched.
        EXPECT_EQ(ShowSuggestion(Suggest(Dictionary(), c.Word)), c.Expected) << c.Kind;
    }
}

// A suggested line is one the program reads back as the entry suggested.
TEST(Suggest, ReadyLinesAreReadBackAsSuggested) {
    // "algébro-différentiel" leaves no blank between word and code, so the reader must split by
    // column and count characters, not bytes. "marron" has two fitting pairs; its entries are
    // turned into lines directly here, without the "# " that ShowSuggestion puts before them.
    for (const char* word : {"heureux", "algébro-différentiel", "aîné", "marron"}) {
        for (const TAdjective& entry : Suggest(Dictionary(), word).Entries) {
            const std::optional<TAdjective> read = ReadEntry(EntryLine(entry));
            // The optional is dereferenced just below, so an unreadable line has to end the test
            // here.
            ASSERT_TRUE(read) << word;
            EXPECT_EQ(read->MS, entry.MS);
            EXPECT_EQ(read->FemCode, entry.FemCode);
            EXPECT_EQ(read->PlurCode, entry.PlurCode);
        }
    }
}

TEST(Format, LaysOutEveryKindOfMisalignmentAndKeepsTheRest) {
    // Collects one line of text per report, in the order the reports come, so the comparison below
    // checks the number, kind, reason and order of them all at once.
    std::string fixes;
    const std::string formatted =
        FormattedList(Fixture("misaligned.txt"), [&](const TLineFix& fix) {
            // Any kind other than Rewritten is shown as "left": the formatter reports the line but
            // does not lay it out.
            fixes += std::to_string(fix.Number) +
                     (fix.Kind == TLineFix::TKind::Rewritten ? " laid out: " : " left: ") +
                     fix.Why + "\n";
        });
    EXPECT_EQ(formatted, Fixture("misaligned.formatted.txt"));
    EXPECT_EQ(fixes, "4 laid out: a tab stands where blanks belong\n"
                     "5 laid out: a tab stands where blanks belong\n"
                     "6 laid out: padded to 20 bytes instead of 20 characters\n"
                     "7 laid out: padded to 20 bytes instead of 20 characters\n"
                     "8 laid out: the codes stand out of columns 21 and 23\n"
                     "9 laid out: the codes stand out of columns 21 and 23\n"
                     "10 laid out: the codes stand out of columns 21 and 23\n"
                     "11 laid out: the codes stand out of columns 21 and 23\n"
                     "12 laid out: the codes stand out of columns 21 and 23\n"
                     "13 laid out: a tab stands where blanks belong\n"
                     "14 left: too short to reach column 23, and no codes can be told in it\n"
                     "15 left: the word is longer than the 20 characters of its column\n");
    // Laid out once, a list has nothing more to lay out.
    int left = 0;
    // The second pass runs on the output of the first, which must come back unchanged.
    EXPECT_EQ(FormattedList(formatted, [&](const TLineFix&) { ++left; }), formatted);
    // The two lines left alone, 14 and 15, are reported again on each pass; the ten that were laid
    // out no longer are.
    EXPECT_EQ(left, 2);
}

// A byte-order mark before the list goes, as the reader leaves it out; one before a later
// comment makes that line an entry, and only the author can tell whether the mark or the
// comment should go.
TEST(Format, LeavesOutAByteOrderMarkAndAHiddenCommentToItsAuthor) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string list = bom + "# titre\n" + bom + "# a b c d e f g h i j k l m n\nbeau\tR R\n";
    std::vector<TLineFix> fixes;
    EXPECT_EQ(FormattedList(list, [&](const TLineFix& fix) { fixes.push_back(fix); }),
              "# titre\n" + bom +
                  "# a b c d e f g h i j k l m n\n"
                  "beau                R R\n");
    ASSERT_EQ(fixes.size(), 3u);
    EXPECT_EQ(fixes[0].Kind, TLineFix::TKind::Rewritten);
    EXPECT_EQ(fixes[0].Number, 1);
    EXPECT_EQ(fixes[0].Why, "the byte-order mark before it is left out");
    EXPECT_EQ(fixes[1].Kind, TLineFix::TKind::Unreadable);
    EXPECT_EQ(fixes[1].Number, 2);
    EXPECT_EQ(fixes[2].Number, 3);
    // A list of nothing but the mark is empty, and told so.
    fixes.clear();
    EXPECT_EQ(FormattedList(bom, [&](const TLineFix& fix) { fixes.push_back(fix); }), "");
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].Why, "the byte-order mark before it is left out");
}

// Blanks, quotes, backslashes, "$" and "%" in the names keep their meaning through the escapes
// of the desktop entry format, and the entry still validates.
TEST(Init, EscapesTheFolderAndTheProgramInTheDesktopEntry) {
    // In these literals "\\" is one backslash, so the folder is named "un \dossier".
    const std::string entry = DesktopEntry("/tmp/un \\dossier", "/opt/mes outils/$x%/flexalia");
    // Each search begins and ends with a newline, so it matches a whole line and nothing may
    // follow the value. The name shows only the last part of the folder, its backslash doubled.
    EXPECT_NE(entry.find("\nName=Flexalia (un \\\\dossier)\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=/tmp/un \\\\dossier\n"), std::string::npos) << entry;
    // Two layers of escapes meet here. The blank calls for quotes, within which "$" takes a
    // backslash; that backslash is then doubled as in any string value of the entry, which gives
    // two before "$". "%" is doubled because a single one would begin a field code.
    EXPECT_NE(entry.find("\nExec=\"/opt/mes outils/\\\\$x%%/flexalia\"\n"), std::string::npos)
        << entry;
    // A program name with nothing special in it stays without quotes.
    EXPECT_NE(DesktopEntry("/tmp/a", "flexalia").find("\nExec=flexalia\n"), std::string::npos);
    // Each character outside the plain ones becomes one dash, whatever its length in bytes: " (é"
    // gives three dashes, though "é" alone takes two bytes.
    EXPECT_EQ(DesktopEntryName("/tmp/ma liste (été)"), "flexalia-ma-liste---t--.desktop");

    // The process number keeps test processes that run at the same time from writing to each
    // other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("flexalia-entry-" + std::to_string(getpid()) + ".desktop");
    // The unnamed stream is closed at the end of this statement, so the entry is on disk before
    // the validator opens it.
    std::ofstream(file) << entry;
    const std::string validate = std::string(FLEXALIA_DESKTOP_FILE_VALIDATE) + " " + file.string() +
                                 " > " + file.string() + ".out 2>&1";
    EXPECT_EQ(std::system(validate.c_str()), 0);
    // The output must be empty as well, so that a mere remark which leaves the exit status at zero
    // still fails the test.
    EXPECT_EQ(test::Slurp(file.string() + ".out"), "");
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".out");
}

// Makes the kernel answer this process, for the rest of its life, as a file system without
// unnamed files does: an open with O_TMPFILE fails with EOPNOTSUPP. False when the filter
// could not be installed.
bool RefuseUnnamedFiles() {
#if defined(__x86_64__)
    constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // O_TMPFILE is O_DIRECTORY with a bit of its own, which no other open sets.
    constexpr std::uint32_t kTmpfileBit = O_TMPFILE & ~O_DIRECTORY;
    const auto field = [](std::size_t offset) { return static_cast<std::uint32_t>(offset); };
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, field(offsetof(seccomp_data, arch))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, field(offsetof(seccomp_data, nr))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        // openat's flags, the low half of its third argument.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, field(offsetof(seccomp_data, args[2]))),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where the file system has no unnamed files, the file being written stands under a hidden
// name, which goes with the signals that end a process, and gives way to the file's own name
// once the file is whole. Each case runs in a process of its own, which the kernel answers as
// such a file system would.
TEST(PendingFile, TakesItsStandInNameAwayWhenASignalEndsTheProcess) {
    const test::TempWorkDir dir;
    const auto names = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename());
        }
        return names;
    };
    // Runs `write` in a child process without unnamed files; its exit status, or its signal.
    const auto inChild = [&](const auto& write) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!RefuseUnnamedFiles()) {
                _exit(5);
            }
            TPendingFile file(dir.path(), 0640, "adjectifs.txt");
            file.Write("bon                 - -\n");
            // The stand-in is there under its hidden name.
            const auto there = names();
            if (there.size() != 1 || !there.front().starts_with(".flexalia-")) {
                _exit(3);
            }
            write(file);
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const int status = inChild([&](TPendingFile&) {
            raise(signal);
            _exit(4);
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(names(), std::vector<std::string>{});
    }
    const int status = inChild([&](TPendingFile& file) {
        file.Complete();
        file.Publish(dir.path() / "adjectifs.txt", TReplace::Allowed);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(names(), std::vector<std::string>{"adjectifs.txt"});
    EXPECT_EQ(test::Slurp(dir.path() / "adjectifs.txt"), "bon                 - -\n");
    EXPECT_EQ(std::filesystem::status(dir.path() / "adjectifs.txt").permissions(),
              std::filesystem::perms(0640));
}

} // namespace
