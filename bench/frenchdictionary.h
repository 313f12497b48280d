// SPDX-License-Identifier: GPL-3.0-or-later
// The French dictionary that the list tool's benchmarks judge with, opened once; null (and a
// line on standard error) when it is not installed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "judge/dictionary.h"

namespace flexalia::bench {

inline TFrenchDictionary* Dictionary() {
    static std::string whyNot;
    static const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(whyNot);
    if (!dictionary) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
    }
    return dictionary.get();
}

} // namespace flexalia::bench
