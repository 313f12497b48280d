// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh temporary folder that becomes the working directory for the life of the object,
// since the program looks its data files up there under bare names.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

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
