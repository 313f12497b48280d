// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include <cstdio>

#include "version.h"

namespace flexalia {

namespace {

constexpr const char* kProgram = "flexalia";

constexpr int kStatusWriteError = 1;
constexpr int kStatusBadArguments = 2;

constexpr std::string_view kProgramUsage =
    "Utilisation : flexalia [--help | --version]\n"
    "Exercice sur les terminaisons de l’adjectif : Flexalia montre un adjectif au masculin\n"
    "singulier et demande son féminin singulier, son masculin pluriel et son féminin pluriel.\n"
    "\n"
    "Flexalia lit ses trois fichiers dans le dossier où il est lancé (le dossier courant) :\n"
    "  adjectifs.txt  la liste des adjectifs, lue au démarrage\n"
    "  help1.txt      l’aide de grammaire (Aide › Aide grammaire)\n"
    "  help2.txt      l’aide du programme (Aide › Aide programme)\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n";

int Answer(std::string_view text) {
    if (WriteOut(text)) {
        return 0;
    }
    std::fprintf(stderr, "%s : erreur d’écriture sur la sortie standard\n", kProgram);
    return kStatusWriteError;
}

// An argument as it may be shown on one line of a terminal: a control byte (a line break, an
// escape sequence) becomes '?'.
std::string Printable(std::string_view argument) {
    std::string text(argument);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return text;
}

} // namespace

TStandardOption StandardOption(std::string_view argument) {
    if (argument == "--help") {
        return TStandardOption::Help;
    }
    if (argument == "--version") {
        return TStandardOption::Version;
    }
    return TStandardOption::None;
}

std::string VersionText(std::string_view program) {
    std::string text(program);
    text += ' ';
    text += FLEXALIA_VERSION;
    text += '\n';
    return text;
}

bool WriteOut(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

std::optional<int> AnswerProgramArguments(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    const TStandardOption option = StandardOption(argv[1]);
    if (option == TStandardOption::None || argc > 2) {
        const std::string unexpected = Printable(argv[option == TStandardOption::None ? 1 : 2]);
        std::fprintf(stderr, "%s : argument inattendu « %s » (%s --help affiche l’aide)\n",
                     kProgram, unexpected.c_str(), kProgram);
        return kStatusBadArguments;
    }
    if (option == TStandardOption::Help) {
        return Answer(kProgramUsage);
    }
    return Answer(VersionText(kProgram));
}

} // namespace flexalia
