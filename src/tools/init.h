// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Making a teacher's folder ready to use: a list, the two help files beside it, and a desktop
// entry that starts the program in that folder; on request the web page too, which makes the
// folder a site to put on a web server.

#include <filesystem>
#include <string>
#include <vector>

namespace flexalia {

struct TInitRequest {
    std::filesystem::path Folder;       // the teacher's folder; made if it does not exist
    std::filesystem::path From;         // the list to copy; empty for the delivered one
    std::filesystem::path DeliveredDir; // where the delivered list and help files stand
    std::filesystem::path Applications; // the user's applications folder
    std::string Exec;                   // the program, as the entry's Exec= starts it
    bool Replace = false;               // replace files that exist already
    // Replace only the list (when From names one) and the web page's files that exist already,
    // and keep the others (the help files a teacher may have edited, the desktop entry).
    bool Update = false;
    bool Web = false; // also the web page's files, from DeliveredDir / "web"
};

// The folder of the user's desktop entries: $XDG_DATA_HOME/applications, by default
// ~/.local/share/applications. Empty when neither XDG_DATA_HOME nor HOME is usable.
std::filesystem::path ApplicationsFolder();

// Where an installed tool finds the delivered files: relative to the folder of its own
// executable, as the install lays them out (the build tree copies them to the same place).
std::filesystem::path DeliveredFolder();

// The program's name for Exec=: the absolute path of the program installed beside this tool,
// or its bare name, which the desktop finds on PATH.
std::string ProgramForExec();

// The desktop entry that starts `exec` in `folder` (an absolute path), escaped as the desktop
// entry format wants.
std::string DesktopEntry(const std::filesystem::path& folder, const std::string& exec);

// The entry's file name: the folder's name, with each character but the ASCII letters, the
// digits, "-" and "_" made a "-", and from the second on its number ("flexalia-liste-2").
std::string DesktopEntryName(const std::filesystem::path& folder, int number = 1);

// The desktop entry that `folder` (an absolute path) gets in `applications`: the one that
// starts the program there already, else the first of its numbered names that no entry holds.
// So two folders of the same name get entries of their own, and no entry is ever pointed at
// another folder. A folder standing at one of the names is in the way and is returned, for the
// write to say so. Throws TError when every number is taken.
std::filesystem::path DesktopEntryFor(const std::filesystem::path& folder,
                                      const std::filesystem::path& applications);

// Does the work, whole or not at all: the files are written aside, a new folder is moved into
// place made, and the desktop entry comes last. Throws TError with a one-line message, and
// leaves everything as it was, when any file exists already (unless told to replace), when a
// source cannot be read, when the folder cannot be named in a desktop entry (its name is not
// valid UTF-8), or when a file cannot be written. Returns one line per file: made, replaced, or
// kept as it is.
std::vector<std::string> InitFolder(const TInitRequest& request);

} // namespace flexalia
