// SPDX-License-Identifier: GPL-3.0-or-later

// What flexalia-list writes, as its users meet it: format -i replaces a list whole or not at all,
// keeps its owner, its access control list and extended attributes, leaves nothing behind when
// it is stopped (or its next run takes it away), and never writes a list the program would
// refuse; init makes a folder whole or leaves things as they were, and a web server running as
// another user can serve it.

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runtool.h"
#include "testutil.h"

namespace {

namespace fs = std::filesystem;

using flexalia::test::RunTool;
using flexalia::test::Slurp;
using flexalia::test::TempWorkDir;
using flexalia::test::TRun;

std::string Fixture(const char* name) {
    return fs::path(FLEXALIA_LIST_FIXTURES) / name;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// `lines` lines of "bon - -", which format lays out to 24 bytes each.
std::string ShortLines(std::size_t lines) {
    std::string list;
    list.reserve(lines * 8);
    for (std::size_t i = 0; i < lines; ++i) {
        list += "bon - -\n";
    }
    return list;
}

std::string LaidOut(std::size_t lines) {
    std::string list;
    list.reserve(lines * 24);
    for (std::size_t i = 0; i < lines; ++i) {
        list += "bon                 - -\n";
    }
    return list;
}

// Runs the tool with `arguments` in the background, its output and its messages thrown away.
pid_t StartTool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {FLEXALIA_LIST_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = flexalia::test::SpawnArray(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Whether process `pid` has a file in `folder` open, other than `list`: the new list being
// written, under whatever name or none.
bool WritesBeside(pid_t pid, const fs::path& folder, const std::string& list) {
    std::error_code error;
    for (const fs::directory_entry& fd :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (!error && target.starts_with(folder.string() + "/") &&
            target != (folder / list).string()) {
            return true;
        }
    }
    return false;
}

// The launcher that kills the tool with SIGKILL at its first rename (any of the calls that give
// a name in place of another), before the rename is done.
const std::vector<std::string> kKilledAtTheRename = {
    FLEXALIA_STRACE, "-f", "-o",
    "/dev/null",     "-e", "inject=rename,renameat,renameat2:error=EINTR:signal=KILL"};

// The hidden names of the tool that stand in `folder`.
std::vector<std::string> Hidden(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : Names(folder)) {
        if (name.starts_with(".flexalia-")) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

// --- A list the program would refuse --------------------------------------------------------

TEST(FormatWrites, RefusesToLayOutAListBeyondWhatTheProgramReads) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "three million lines take a minute under the sanitizers; the plain build "
                    "runs this, and the smaller lists here run the same code";
#endif
    const TempWorkDir dir;
    // 24 MiB of short lines, which laid out would take 72 MiB.
    const std::size_t lines = std::size_t{3} << 20;
    const std::string list = ShortLines(lines);
    dir.write("adjectifs.txt", list);
    // Only the last message counts here, not the three million lines laid out before it; the
    // others go to a file outside the folder.
    const fs::path messages =
        fs::temp_directory_path() / ("flexalia-messages-" + std::to_string(getpid()));
    const TRun run = RunTool(
        {"format", "-i"},
        {.Environment = {{"M", messages.string()}},
         .Launcher = {"/bin/sh", "-c", "\"$0\" \"$@\" 2>\"$M\"; s=$?; tail -n 1 \"$M\"; exit $s"}});
    fs::remove(messages);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "adjectifs.txt laid out would take " + std::to_string(lines * 24) +
                           " bytes, more than the 64 MiB the program reads; nothing was written\n");
    // Not EXPECT_EQ: a diff of two lists of this size would take more memory than the machine.
    const std::string now = Slurp("adjectifs.txt");
    EXPECT_TRUE(now == list) << "a list of " << now.size() << " bytes";
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"adjectifs.txt"});
}

// --- The list's owner -----------------------------------------------------------------------

class FormatOwner : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "only root can give a list to another user: run the tests as root "
                            "to check whose list format -i leaves";
        }
        const passwd* user = getpwnam("nobody");
        const struct group* group = getgrnam("nogroup");
        ASSERT_NE(user, nullptr);
        ASSERT_NE(group, nullptr);
        Nobody = user->pw_uid;
        Nogroup = group->gr_gid;
        Dir.write("adjectifs.txt", Slurp(Fixture("misaligned.txt")));
    }
    struct stat List() const {
        struct stat status {};
        EXPECT_EQ(stat("adjectifs.txt", &status), 0);
        return status;
    }

    const TempWorkDir Dir;
    uid_t Nobody = 0;
    gid_t Nogroup = 0;
};

TEST_F(FormatOwner, RootLeavesTheListToItsOwner) {
    ASSERT_EQ(chown("adjectifs.txt", Nobody, Nogroup), 0);
    ASSERT_EQ(chmod("adjectifs.txt", 0600), 0);
    const TRun run = RunTool({"format", "-i"});
    EXPECT_EQ(run.Status, 1) << run.Err; // two lines cannot be laid out
    EXPECT_EQ(run.Err.find("could not be kept"), std::string::npos) << run.Err;
    EXPECT_EQ(Slurp("adjectifs.txt"), Slurp(Fixture("misaligned.formatted.txt")));
    const struct stat list = List();
    EXPECT_EQ(list.st_uid, Nobody);
    EXPECT_EQ(list.st_gid, Nogroup);
    EXPECT_EQ(list.st_mode & 07777, 0600u);
}

TEST_F(FormatOwner, AnotherUserSaysWhoseListItIsNow) {
    // The folder is open to all, so nobody may replace root's list, but not give it to root.
    ASSERT_EQ(chmod(Dir.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod("adjectifs.txt", 0644), 0);
    const TRun run = RunTool({"format", "-i"}, {.Launcher = {"/usr/bin/setpriv", "--reuid=nobody",
                                                             "--regid=nogroup", "--clear-groups"}});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_TRUE(run.Err.ends_with("adjectifs.txt now belongs to nobody (group nogroup): its owner "
                                  "root and its group root could not be kept\n"))
        << run.Err;
    EXPECT_EQ(Slurp("adjectifs.txt"), Slurp(Fixture("misaligned.formatted.txt")));
    const struct stat list = List();
    EXPECT_EQ(list.st_uid, Nobody);
    EXPECT_EQ(list.st_mode & 07777, 0644u);
}

// --- Nothing left behind ----------------------------------------------------------------------

TEST(FormatWrites, LeavesNoTemporaryFileWhenStopped) {
    const TempWorkDir dir;
    // Long enough for the write to be caught under way.
    const std::size_t lines = std::size_t{1} << 17;
    const std::string list = ShortLines(lines);
    const std::string laidOut = LaidOut(lines);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        dir.write("adjectifs.txt", list);
        const pid_t pid = StartTool({"format", "-i", "adjectifs.txt"});
        ASSERT_GT(pid, 0);
        int status = 0;
        bool writing = false;
        while (!(writing = WritesBeside(pid, dir.path(), "adjectifs.txt"))) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(writing) << "the tool ended before it was seen writing";
        kill(pid, signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"adjectifs.txt"});
        const std::string now = Slurp("adjectifs.txt");
        EXPECT_TRUE(now == list || now == laidOut) << "a list of " << now.size() << " bytes";
    }
}

// Killed at the one step that needs a name of its own (no call links a file over another), the
// tool leaves the new list under a hidden name; its next run takes it away.
TEST(FormatWrites, TakesAwayWhatARunKilledAtTheRenameLeft) {
    const TempWorkDir dir;
    const std::string list = Slurp(Fixture("misaligned.txt"));
    dir.write("adjectifs.txt", list);
    const TRun killed = RunTool({"format", "-i"}, {.Launcher = kKilledAtTheRename});
    EXPECT_NE(killed.Status, 0);
    EXPECT_EQ(Slurp("adjectifs.txt"), list);
    ASSERT_EQ(Hidden(dir.path()).size(), 1u) << "not killed where the name is given";

    const TRun next = RunTool({"format", "-i"});
    EXPECT_EQ(next.Status, 1) << next.Err;
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"adjectifs.txt"});
    EXPECT_EQ(Slurp("adjectifs.txt"), Slurp(Fixture("misaligned.formatted.txt")));
}

// What it takes away is only its own hidden names that no running tool holds: a file or a
// folder of files. A name of another pattern, a file that a run holds, a folder that holds a
// folder, stay.
TEST(FormatWrites, TakesAwayOnlyTheLeftoversOfARunThatEnded) {
    const TempWorkDir dir;
    dir.write("adjectifs.txt", Slurp(Fixture("misaligned.formatted.txt")));
    for (const char* name : {".flexalia-abcd1234", ".flexalia-held0000", ".flexalia-Abcd1234",
                             ".flexalia-abc", ".flexalia-abcd12345", "flexalia-abcd1234"}) {
        dir.write(name, "bon                 - -\n");
    }
    fs::create_directories(dir.path() / ".flexalia-files000");
    dir.write(".flexalia-files000/adjectifs.txt", "bon                 - -\n");
    dir.write(".flexalia-files000/help1.txt", "help\n");
    fs::create_directories(dir.path() / ".flexalia-deeper00/folder");
    // Held as a running tool holds what it writes.
    const int held = open(".flexalia-held0000", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    // A list with nothing to lay out: it stays as it is, the leftovers go all the same.
    const TRun run = RunTool({"format", "-i"});
    close(held);
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{
                                     ".flexalia-Abcd1234", ".flexalia-abc", ".flexalia-abcd12345",
                                     ".flexalia-deeper00", ".flexalia-held0000", "adjectifs.txt",
                                     "flexalia-abcd1234"}));
}

// A list of several names is one file: a new list would be a second, and the other names would
// keep the old one.
TEST(FormatWrites, RefusesToPartAListFromItsOtherNames) {
    const TempWorkDir dir;
    const std::string list = Slurp(Fixture("misaligned.txt"));
    dir.write("adjectifs.txt", list);
    ASSERT_EQ(link("adjectifs.txt", "copie.txt"), 0);
    const TRun run = RunTool({"format", "-i"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Err.ends_with(fs::canonical("adjectifs.txt").string() +
                                  " is one of 2 names of the same file (hard links), which a new "
                                  "file would part; nothing was written\n"))
        << run.Err;
    EXPECT_EQ(Slurp("adjectifs.txt"), list);
    struct stat status {};
    ASSERT_EQ(stat("adjectifs.txt", &status), 0);
    EXPECT_EQ(status.st_nlink, 2u);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"adjectifs.txt", "copie.txt"}));
}

// What a list carries besides its bytes: a named user's entry in its access control list (the
// group's own entry stays r--, below the mask of rw-), and an extended attribute.
TEST(FormatWrites, KeepsTheListsAccessControlListAndExtendedAttributes) {
    const TempWorkDir dir;
    dir.write("adjectifs.txt", Slurp(Fixture("misaligned.txt")));
    const std::string wanted = "user::rw-\nuser:nobody:rw-\ngroup::r--\nmask::rw-\nother::r--\n";
    const acl_t acl = acl_from_text(wanted.c_str());
    ASSERT_NE(acl, nullptr);
    const int set = acl_set_file("adjectifs.txt", ACL_TYPE_ACCESS, acl);
    const int error = errno;
    acl_free(acl);
    if (set != 0 && error == ENOTSUP) {
        GTEST_SKIP() << dir.path() << " is on a file system without access control lists";
    }
    ASSERT_EQ(set, 0) << strerror(errno);
    const std::string value = "cinquième B";
    if (setxattr("adjectifs.txt", "user.flexalia.classe", value.data(), value.size(), 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << strerror(errno);
        GTEST_SKIP() << dir.path() << " is on a file system without extended attributes";
    }

    const TRun run = RunTool({"format", "-i"});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(Slurp("adjectifs.txt"), Slurp(Fixture("misaligned.formatted.txt")));
    const acl_t now = acl_get_file("adjectifs.txt", ACL_TYPE_ACCESS);
    ASSERT_NE(now, nullptr);
    char* text = acl_to_text(now, nullptr);
    EXPECT_EQ(std::string(text), wanted);
    acl_free(text);
    acl_free(now);
    std::string kept(64, '\0');
    const ssize_t size =
        getxattr("adjectifs.txt", "user.flexalia.classe", kept.data(), kept.size());
    ASSERT_GE(size, 0) << strerror(errno);
    kept.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(kept, value);
}

TEST(FormatWrites, LaysOutALineAsLongAsAListInTwiceItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit set here";
#endif
    const TempWorkDir dir;
    // One line of 20 MB, every piece of it a single character: the word, then the codes, then
    // a remark of ten million pieces. The tool itself takes well under 60 MiB of address
    // space; the list and its one line laid out take 40 MB more.
    std::string line = "a";
    line.reserve(20 << 20);
    while (line.size() < (20 << 20)) {
        line += " a";
    }
    dir.write("adjectifs.txt", line + "\n");
    const TRun run = RunTool(
        {"format", "-i"}, {.Launcher = {"/usr/bin/prlimit", "--as=" + std::to_string(160 << 20)}});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string now = Slurp("adjectifs.txt");
    EXPECT_TRUE(now.starts_with("a                   a a a a")) << now.substr(0, 40);
    EXPECT_EQ(now.size(), line.size() + 1 + 18);
}

TEST(FormatWrites, LaysOutAListWithTheLongestNameAFolderTakes) {
    const TempWorkDir dir;
    const std::string name = std::string(251, 'l') + ".txt";
    ASSERT_EQ(name.size(), 255u);
    dir.write(name, Slurp(Fixture("misaligned.txt")));
    const TRun run = RunTool({"format", "-i", name});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(run.Err.find("too long"), std::string::npos) << run.Err;
    EXPECT_EQ(Slurp(name), Slurp(Fixture("misaligned.formatted.txt")));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{name});
}

// --- init, whole or not at all ----------------------------------------------------------------

class InitWrites : public ::testing::Test {
protected:
    void SetUp() override { Dir.write("mine.txt", "beau                R R\n"); }
    std::map<std::string, std::string> Environment() const {
        return {{"HOME", (Dir.path() / "home").string()}, {"XDG_DATA_HOME", ""}};
    }
    fs::path Applications() const { return Dir.path() / "home/.local/share/applications"; }
    // Every folder ("name/") and file (with its bytes) under the working folder.
    std::map<std::string, std::string> Tree() const {
        std::map<std::string, std::string> tree;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Dir.path())) {
            const std::string name = fs::relative(entry.path(), Dir.path());
            if (entry.is_directory()) {
                tree[name + "/"] = "";
            } else {
                tree[name] = Slurp(entry.path());
            }
        }
        return tree;
    }

    const TempWorkDir Dir;
};

// Killed where a new folder takes its name, or where a file takes the name of the one it
// replaces, init leaves a hidden folder or file; the next init takes it away.
TEST_F(InitWrites, TakesAwayWhatARunKilledAtTheRenameLeft) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Arguments;
        fs::path LeftIn; // where the killed run leaves its hidden name
    };
    const std::vector<TCase> cases = {
        {"a new folder", {"init", "--from", "mine.txt", "classe"}, Dir.path()},
        {"a folder updated",
         {"init", "--update", "--from", "mine.txt", "classe"},
         Dir.path() / "classe"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun killed =
            RunTool(c.Arguments, {.Environment = Environment(), .Launcher = kKilledAtTheRename});
        EXPECT_NE(killed.Status, 0);
        ASSERT_EQ(Hidden(c.LeftIn).size(), 1u) << "not killed where the name is given";

        const TRun next = RunTool(c.Arguments, {.Environment = Environment()});
        EXPECT_EQ(next.Status, 0) << next.Err;
        EXPECT_EQ(Slurp("classe/adjectifs.txt"), "beau                R R\n");
        for (const fs::path& folder : {Dir.path(), Dir.path() / "classe", Applications()}) {
            EXPECT_EQ(Hidden(folder), std::vector<std::string>{}) << folder;
        }
    }
}

// The class folder gets the permissions a mkdir gives under the umask, so that a web server
// running as another user serves its files.
TEST_F(InitWrites, MakesAFolderThatAWebServerOfAnotherUserServes) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can start a web server as another user: run the tests as "
                        "root to serve the folder that init --web makes";
    }
    std::vector<std::string> launcher =
        flexalia::test::InstalledCopy(Dir.path() / "usr", {{"index.html", "<p>Flexalia</p>\n"}});
    launcher[2] = "umask 022; " + launcher[2];
    const TRun run = RunTool({"init", "--web", "--from", "mine.txt", "classe"},
                             {.Environment = Environment(), .Launcher = launcher});
    ASSERT_EQ(run.Status, 0) << run.Err;
    struct stat folder {};
    ASSERT_EQ(stat("classe", &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0755u);
    ASSERT_EQ(chmod(Dir.path().c_str(), 0755), 0);

    // Python's web server as nobody, asked for the page by its own address (the script takes
    // no argument, and passes over the tool's path that RunTool puts last).
    const std::string serve =
        "import http.server, threading, urllib.request\n"
        "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), lambda *a: "
        "http.server.SimpleHTTPRequestHandler(*a, directory='classe'))\n"
        "threading.Thread(target=server.serve_forever, daemon=True).start()\n"
        "for name in ('index.html', 'adjectifs.txt'):\n"
        "    try:\n"
        "        with urllib.request.urlopen('http://127.0.0.1:%d/%s' % (server.server_port, "
        "name), timeout=10) as answer:\n"
        "            print(answer.status, answer.read().decode().splitlines()[0])\n"
        "    except urllib.error.HTTPError as error:\n"
        "        print(error.code)\n";
    const TRun served = RunTool({}, {.Launcher = {"/usr/sbin/runuser", "-u", "nobody", "--",
                                                  FLEXALIA_PYTHON, "-c", serve}});
    EXPECT_EQ(served.Out, "200 <p>Flexalia</p>\n200 beau                R R\n") << served.Err;
}

TEST_F(InitWrites, LeavesNothingWhenTheDesktopEntryMayNotBeWritten) {
    fs::create_directories(Applications());
    flexalia::test::TToolOptions options = {.Environment = Environment()};
    if (geteuid() == 0) {
        // Root writes anywhere: the tool runs as nobody, in a folder open to all, beside an
        // applications folder that is root's.
        ASSERT_EQ(chmod(Dir.path().c_str(), 0777), 0);
        options.Launcher = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                            "--clear-groups"};
    } else {
        fs::permissions(Applications(), fs::perms(0555));
    }
    const auto before = Tree();
    const TRun run = RunTool({"init", "--from", "mine.txt", "classe"}, options);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Permission denied"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Tree(), before);
}

TEST_F(InitWrites, LeavesNothingWhenAFileCannotBeWrittenWhole) {
    // Files may grow to 12 000 bytes only: the list and the grammar help fit, the program help
    // (16 KB) does not, as on a disk that fills up.
    const auto before = Tree();
    const TRun run =
        RunTool({"init", "--from", "mine.txt", "classe"},
                {.Environment = Environment(),
                 .Launcher = {"/bin/sh", "-c",
                              "trap '' XFSZ; exec /usr/bin/prlimit --fsize=12000 \"$0\" \"$@\""}});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("help2.txt: File too large"), std::string::npos) << run.Err;
    EXPECT_EQ(Tree(), before);
}

TEST_F(InitWrites, PutsBackWhatItWouldHaveReplacedWhenItFails) {
    fs::create_directories(Dir.path() / "classe");
    Dir.write("classe/adjectifs.txt", "an old list\n");
    Dir.write("classe/help1.txt", "an old help\n");
    Dir.write("classe/notes.txt", "the teacher's own\n");
    // A folder where the desktop entry goes: no file can replace it.
    fs::create_directories(Applications() / "flexalia-classe.desktop");
    const auto before = Tree();
    const TRun failed = RunTool({"init", "--force", "--from", "mine.txt", "classe"},
                                {.Environment = Environment()});
    EXPECT_EQ(failed.Status, 2);
    EXPECT_NE(failed.Err.find("flexalia-classe.desktop: Is a directory"), std::string::npos)
        << failed.Err;
    EXPECT_EQ(Tree(), before);

    // Once out of the way, the same init replaces the files and leaves nothing else beside them.
    fs::remove(Applications() / "flexalia-classe.desktop");
    const TRun forced = RunTool({"init", "--force", "--from", "mine.txt", "classe"},
                                {.Environment = Environment()});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    auto after = Tree();
    EXPECT_EQ(after["classe/adjectifs.txt"], "beau                R R\n");
    EXPECT_EQ(after["classe/notes.txt"], "the teacher's own\n");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "classe/", "classe/adjectifs.txt", "classe/help1.txt", "classe/help2.txt",
                         "classe/notes.txt", "home/", "home/.local/", "home/.local/share/",
                         "home/.local/share/applications/",
                         "home/.local/share/applications/flexalia-classe.desktop", "mine.txt"}));
}

} // namespace
