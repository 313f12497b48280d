// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs flexalia-list as its users run it: in the current working directory, with arguments,
// optionally with words on standard input and changes to the environment, and catches its
// output and exit status.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace flexalia::test {

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TToolOptions {
    std::string Input = {}; // standard input
    // Sets (or, with an empty value, removes) variables for the tool only.
    std::map<std::string, std::string> Environment = {};
    std::vector<std::string> Launcher = {}; // a program and its arguments that start the tool
    std::string Output = {}; // a file for standard output, such as /dev/full; then Out stays empty
};

// The null-ended array of pointers that posix_spawn takes, into `words`, which must outlive it.
inline std::vector<char*> SpawnArray(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The caller's environment with English messages, whatever the locale of whoever runs the
// tests; `set` sets (or, with an empty value, removes) variables on top.
inline std::vector<std::string>
ToolEnvironment(const std::map<std::string, std::string>& set = {}) {
    std::map<std::string, std::string> environment = {
        {"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", ""}, {"LANGUAGE", ""}};
    for (const auto& [name, value] : set) {
        environment[name] = value;
    }
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (!environment.contains(text.substr(0, text.find('=')))) {
            variables.push_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) {
            variables.push_back(name + "=" + value);
        }
    }
    return variables;
}

inline TRun RunTool(const std::vector<std::string>& arguments, const TToolOptions& options = {}) {
    namespace fs = std::filesystem;
    const std::string tag = std::to_string(getpid());
    const fs::path in = fs::temp_directory_path() / ("flexalia-list-in-" + tag);
    const fs::path out = fs::temp_directory_path() / ("flexalia-list-out-" + tag);
    const fs::path err = fs::temp_directory_path() / ("flexalia-list-err-" + tag);
    std::ofstream(in, std::ios::binary) << options.Input;

    std::vector<std::string> words = options.Launcher;
    words.push_back(FLEXALIA_LIST_TOOL);
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = SpawnArray(words);
    std::vector<std::string> variables = ToolEnvironment(options.Environment);
    const std::vector<char*> envp = SpawnArray(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    const std::string output = options.Output.empty() ? out.string() : options.Output;
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    TRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = options.Output.empty() ? Slurp(out) : std::string();
    run.Err = Slurp(err);
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return run;
}

// A copy of the tool installed under `prefix` with the delivered files (from FLEXALIA_SHARE)
// and a web page of the files `page` (name and text), as the install of the web edition lays
// them out; returns the launcher that runs that copy in place of the tool it is handed.
inline std::vector<std::string> InstalledCopy(const std::filesystem::path& prefix,
                                              const std::map<std::string, std::string>& page) {
    namespace fs = std::filesystem;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/flexalia/web");
    fs::copy_file(FLEXALIA_LIST_TOOL, prefix / "bin/flexalia-list",
                  fs::copy_options::overwrite_existing);
    for (const char* name : {"adjectifs.txt", "help1.txt", "help2.txt"}) {
        fs::copy_file(fs::path(FLEXALIA_SHARE) / name, prefix / "share/flexalia" / name,
                      fs::copy_options::overwrite_existing);
    }
    for (const auto& [name, text] : page) {
        std::ofstream(prefix / "share/flexalia/web" / name, std::ios::binary) << text;
    }
    return {"/bin/sh", "-c", "shift; exec \"$0\" \"$@\"", (prefix / "bin/flexalia-list").string()};
}

} // namespace flexalia::test
