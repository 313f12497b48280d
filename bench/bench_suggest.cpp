// SPDX-License-Identifier: GPL-3.0-or-later
// Time of `flexalia-list suggest` over every adjective of the French dictionary: the words
// filed as adjectives in its word list, leaving out the entries that are themselves feminine
// or plural forms. Prints the time per word and how the words came out; asserts nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frenchdictionary.h"
#include "judge/dictionary.h"
#include "judge/suggest.h"

namespace {

using namespace flexalia;

using bench::Dictionary;

const std::vector<std::string>& Adjectives() {
    static const std::vector<std::string> words =
        Dictionary() == nullptr ? std::vector<std::string>() : Dictionary()->Adjectives();
    return words;
}

void BM_SuggestEveryAdjective(benchmark::State& state) {
    TFrenchDictionary* dictionary = Dictionary();
    if (dictionary == nullptr) {
        state.SkipWithError("no French dictionary");
        return;
    }
    const std::vector<std::string>& words = Adjectives();
    std::map<TSuggestion::TKind, int> kinds;
    for (auto _ : state) {
        kinds.clear();
        for (const std::string& word : words) {
            const TSuggestion suggestion = Suggest(*dictionary, word);
            ++kinds[suggestion.Kind];
            benchmark::DoNotOptimize(suggestion);
        }
    }
    using TKind = TSuggestion::TKind;
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["per_word"] = benchmark::Counter(static_cast<double>(words.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["fit"] = kinds[TKind::Fits];
    state.counters["senses"] = kinds[TKind::Senses];
    state.counters["no_pair"] = kinds[TKind::NoPairFits];
    // Not taken as the masculine singular of an adjective, or too long for the list.
    state.counters["other"] = static_cast<double>(words.size()) - kinds[TKind::Fits] -
                              kinds[TKind::Senses] - kinds[TKind::NoPairFits];
}
BENCHMARK(BM_SuggestEveryAdjective)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// The load that every run of suggest or check pays once, before its first word.
void BM_OpenDictionary(benchmark::State& state) {
    for (auto _ : state) {
        std::string whyNot;
        const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(whyNot);
        if (!dictionary) {
            state.SkipWithError(whyNot.c_str());
            return;
        }
        benchmark::DoNotOptimize(dictionary.get());
    }
}
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
