// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the enumeration that the judge's differential check compares: every
// adjective and every agreeing participle of the French dictionary, one a line, as the
// workshop's module enumerates them in WebAssembly (diffjudge.mjs).
#include <cstdio>
#include <memory>
#include <string>

#include "judge/dictionary.h"

int main() {
    std::string whyNot;
    const std::unique_ptr<flexalia::TFrenchDictionary> dictionary =
        flexalia::TFrenchDictionary::Open(whyNot);
    if (!dictionary) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 2;
    }
    for (const auto& words : {dictionary->Adjectives(), dictionary->Participles()}) {
        for (const std::string& word : words) {
            std::printf("%s\n", word.c_str());
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
