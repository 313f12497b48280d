// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "file/readfile.h"
#include "testutil.h"

namespace flexalia {
namespace {

// A read that passes the first `good` bytes through and then fails with EIO, as a disk does.
TReadFunction FailAfter(std::size_t good) {
    return [good, done = std::size_t{0}](int fd, void* buffer, std::size_t size) mutable {
        if (done >= good) {
            errno = EIO;
            return ssize_t{-1};
        }
        const ssize_t got = ::read(fd, buffer, std::min(size, good - done));
        if (got > 0)
            done += static_cast<std::size_t>(got);
        return got;
    };
}

TEST(ReadFile, ReadsARegularFileWholeUpToTheLimit) {
    test::TempWorkDir dir;
    const std::string big(200000, 'x'); // more than the first piece of room
    for (const std::string& content : {std::string(), std::string("abc\r\n\x1A\0z", 8), big}) {
        dir.write("f.txt", content);
        const TFileContent read = ReadFileContent("f.txt", content.size());
        ASSERT_TRUE(read) << static_cast<int>(read.Fault);
        EXPECT_EQ(read.Bytes, content);
        EXPECT_EQ(read.Error, 0);
    }
    // One byte over the limit, whether the size is known beforehand or not.
    EXPECT_EQ(ReadFileContent("f.txt", big.size() - 1).Fault, TReadFault::TooLarge);
    EXPECT_TRUE(ReadFileContent("f.txt", big.size() - 1).Bytes.empty());
    EXPECT_EQ(ReadFileContent("/proc/self/maps", 16).Fault, TReadFault::TooLarge);
}

TEST(ReadFile, RefusesAFileThatGrowsPastTheLimitWhileItIsRead) {
    test::TempWorkDir dir;
    dir.write("f.txt", "short");
    // The file claims 5 bytes but the reads never end, like a file someone keeps appending to.
    const TReadFunction endless = [](int, void* buffer, std::size_t size) {
        std::memset(buffer, 'a', size);
        return static_cast<ssize_t>(size);
    };
    EXPECT_EQ(ReadFileContent("f.txt", 1 << 20, endless).Fault, TReadFault::TooLarge);
}

// A close that fails after the whole file was read: as ::close, but the result of a disk that
// reports a late write-back error, or of a network file system.
int FailingClose(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}

TEST(ReadFile, ReportsAFailingCloseWithTheWholeContent) {
    test::TempWorkDir dir;
    const std::string content(150000, 'y');
    dir.write("f.txt", content);
    const TFileContent read = ReadFileContent("f.txt", 1 << 20, {}, FailingClose);
    EXPECT_EQ(read.Fault, TReadFault::System);
    EXPECT_EQ(read.SystemMessage(), std::strerror(EIO));
    EXPECT_TRUE(read.Whole);
    EXPECT_TRUE(read.Bytes == content) << read.Bytes.size() << " bytes";
    // A read failing part-way is no whole file.
    EXPECT_FALSE(ReadFileContent("f.txt", 1 << 20, FailAfter(98)).Whole);
    EXPECT_TRUE(ReadFileContent("f.txt", 1 << 20).Whole);
}

TEST(ReadFile, ReportsAReadThatFailsAtAnyPoint) {
    test::TempWorkDir dir;
    const std::string content(150000, 'y');
    dir.write("f.txt", content);
    for (const std::size_t good : {std::size_t{0}, std::size_t{98}, std::size_t{100000}}) {
        SCOPED_TRACE(good);
        const TFileContent read = ReadFileContent("f.txt", 1 << 20, FailAfter(good));
        EXPECT_EQ(read.Fault, TReadFault::System);
        EXPECT_EQ(read.Error, EIO);
        EXPECT_EQ(read.SystemMessage(), std::strerror(EIO));
        EXPECT_EQ(read.Bytes, content.substr(0, good));
    }
    // A real one: /proc/self/mem opens, and its first read fails (nothing is mapped at 0).
    const TFileContent mem = ReadFileContent("/proc/self/mem", 1 << 20);
    EXPECT_EQ(mem.Fault, TReadFault::System);
    EXPECT_EQ(mem.Error, EIO);
}

TEST(ReadFile, TellsWhyAFileCannotBeRead) {
    FLEXALIA_SKIP_WITHOUT_SYSTEM_FILES();
    test::TempWorkDir dir;
    std::filesystem::create_directory("folder");
    std::filesystem::create_symlink("loop", "loop");
    std::filesystem::create_symlink("/dev/zero", "zero");
    std::filesystem::create_symlink("/dev/urandom", "urandom");
    std::filesystem::create_symlink("nowhere", "dangling");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::mkfifo("held-fifo", 0600), 0);
    // A writer that holds the pipe open and never writes (O_RDWR opens a FIFO at once on Linux).
    const int writer = ::open("held-fifo", O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* path;
        TReadFault fault;
        int error;
    };
    const std::vector<Case> cases = {
        {"missing.txt", TReadFault::NotFound, 0}, {"dangling", TReadFault::NotFound, 0},
        {"folder", TReadFault::Folder, 0},        {"fifo", TReadFault::NotRegular, 0},
        {"held-fifo", TReadFault::NotRegular, 0}, {"zero", TReadFault::NotRegular, 0},
        {"urandom", TReadFault::NotRegular, 0},   {"/dev/tty", TReadFault::NotRegular, 0},
        {"socket", TReadFault::NotRegular, 0},    {"loop", TReadFault::System, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TFileContent read = ReadFileContent(c.path, 1 << 20);
        EXPECT_EQ(read.Fault, c.fault);
        EXPECT_EQ(read.Error, c.error);
        EXPECT_TRUE(read.Bytes.empty());
    }
    ::close(server);
    ::close(writer);
}

} // namespace
} // namespace flexalia
