// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh temporary folder that becomes the working directory for the life of the object,
// since the program looks its data files up there under bare names.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// Node's file system, as emscripten presents it, has no pipe, no socket, no fork and no user
// to drop rights to: a test of how the reader meets those runs on the native build only.
#ifdef __EMSCRIPTEN__
#define FLEXALIA_SKIP_WITHOUT_SYSTEM_FILES()                                                       \
    GTEST_SKIP() << "needs pipes, sockets, fork or file rights, which node under emscripten "      \
                    "lacks"
#else
#define FLEXALIA_SKIP_WITHOUT_SYSTEM_FILES() static_cast<void>(0)
#endif

namespace flexalia::test {

class TempWorkDir {
public:
    TempWorkDir() : previous_(std::filesystem::current_path()) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("flexalia-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~TempWorkDir() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    // Writes `bytes` exactly as given to `name` in the folder.
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

} // namespace flexalia::test
