// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list run as a list author runs it: a file named or the one in the working folder.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testutil.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool in the current working directory, its output caught in files beside it;
// `launcher` (a program and its arguments) starts it, when given.
TRun RunTool(const std::vector<std::string>& arguments,
             const std::vector<std::string>& launcher = {}) {
    const fs::path out =
        fs::temp_directory_path() / ("flexalia-list-out-" + std::to_string(getpid()));
    const fs::path err =
        fs::temp_directory_path() / ("flexalia-list-err-" + std::to_string(getpid()));
    std::vector<std::string> words = launcher;
    words.push_back(FLEXALIA_LIST_TOOL);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    TRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = Slurp(out);
    run.Err = Slurp(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

std::string Fixture(const char* name) {
    return fs::path(FLEXALIA_LIST_FIXTURES) / name;
}

TEST(ListTool, PrintsTheFormsOfASoundList) {
    const TRun run = RunTool({Fixture("sound.txt")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "      3  heureux              R R  heureuse | heureux | heureuses\n"
                       "      4  aîné                 - -  aînée | aînés | aînées\n"
                       "      5  vieux                E R  vieille | vieux | vieilles\n"
                       "      6  rose                 N -  rose | roses | roses\n"
                       "      7  marron               N -  marron | marron | marron\n"
                       "      8  national             - R  nationale | nationaux | nationales\n"
                       "6 entries, 5 irregular, 0 with an empty form\n");
}

TEST(ListTool, MarksEntriesWithAnEmptyFormAndLinesTheProgramSkips) {
    const TRun run = RunTool({Fixture("faulty.txt")});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(
        run.Out,
        "      4  grand                - -  grande | grands | grandes\n"
        "!     5  brun                 R -  (empty) | bruns | s  <- empty form\n"
        "!     6  petit                E -  (empty) | petits | s  <- empty form\n"
        "!     7  cruel                - R  cruele | (empty) | crueles  <- empty form\n"
        "!     8  blanc                x -  (empty) | blancs | s  <- empty form\n"
        "!     9  épais              R R  <- too short, skipped: the codes belong in columns 21 "
        "and 23\n"
        "     10  joli                 - -  jolie | jolis | jolies\n"
        "6 entries, 4 irregular, 4 with an empty form, 1 too short (skipped)\n");
}

TEST(ListTool, ReadsTheListInTheWorkingFolderByDefault) {
    const flexalia::test::TempWorkDir dir;
    dir.write("adjectifs.txt",
              "beau                R R\r\n# CR LF, CR and LF line ends\rfou                 R -\n");
    const TRun run = RunTool({});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "      1  beau                 R R  belle | beaux | belles\n"
                       "      3  fou                  R -  folle | fous | folles\n"
                       "2 entries, 2 irregular, 0 with an empty form\n");
}

TEST(ListTool, ReportsAListThatCannotBeReadWithTheProgramsMessage) {
    const flexalia::test::TempWorkDir dir;
    fs::create_directory(dir.path() / "folder");
    // A pipe whose writer holds it open and never writes, and a list over the size limit.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const int writer = open("pipe", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    dir.write("huge.txt", "beau                R R\n");
    fs::resize_file(dir.path() / "huge.txt", (std::uintmax_t{64} << 20) + 1);
    const std::string notPlain =
        " is not a plain file but a pipe, a device or a socket; put the text file of the list "
        "in its place\n";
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
    for (const TCase& c : cases) {
        const TRun run = RunTool(c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_EQ(run.Out, "") << c.Message;
    }
    close(writer);
}

// A list within the size limit that the memory allowed cannot hold: a message, not a crash.
TEST(ListTool, ReportsALackOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit set here";
#endif
    const flexalia::test::TempWorkDir dir;
    dir.write("big.txt", "beau                R R\n");
    fs::resize_file(dir.path() / "big.txt", std::uintmax_t{60} << 20);
    const TRun run = RunTool({"big.txt"}, {"/usr/bin/prlimit", "--as=" + std::to_string(64 << 20)});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "Out of memory\n");
    EXPECT_EQ(run.Out, "");
}

TEST(ListTool, RefusesMoreThanOneFile) {
    const TRun run = RunTool({Fixture("sound.txt"), Fixture("faulty.txt")});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("usage: flexalia-list [FILE]"), std::string::npos) << run.Err;
}

} // namespace
