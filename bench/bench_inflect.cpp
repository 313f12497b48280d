// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one InflectAdjective call, over a mix that reaches every stage: regular words,
// invariable and colour codes, the exceptions table, early and late feminine rows, the plural
// rows, words longer than the short-string buffer, and codes that select nothing.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "inflection/inflect.h"

namespace {

using flexalia::TAdjective;

const std::vector<TAdjective>& Mix() {
    static const std::vector<TAdjective> mix{
        {"petit", '-', '-'},
        {"rapide", '-', '-'},
        {"aîné", '-', '-'},
        {"heureux", 'R', 'R'},
        {"neuf", 'R', '-'},
        {"nouveau", 'R', 'R'},
        {"fou", 'L', '-'},
        {"léger", 'R', '-'},
        {"long", 'R', '-'},
        {"accélérateur", 'R', '-'},
        {"menteur", 'R', '-'},
        {"vengeur", 'R', '-'},
        {"blanc", 'R', '-'},
        {"public", 'R', '-'},
        {"ancien", 'R', '-'},
        {"métis", 'R', 'R'},
        {"gris", 'R', 'R'},
        {"inquiet", 'R', '-'},
        {"muet", 'R', '-'},
        {"ambigu", 'R', '-'},
        {"bleu", 'R', '-'},
        {"national", '-', 'R'},
        {"banal", '-', 'R'},
        {"vieux", 'E', 'R'},
        {"grec", 'E', '-'},
        {"marron", 'N', '-'},
        {"mauve", 'N', '-'},
        {"chic", 'I', '-'},
        {"brun", 'R', 'R'},
        {"petit", 'x', '?'},
        {"anticonstitutionnel", 'L', '-'},
        {"", '-', '-'},
    };
    return mix;
}

void BM_InflectAdjective(benchmark::State& state) {
    const std::vector<TAdjective>& mix = Mix();
    std::size_t i = 0;
    for (auto _ : state) {
        auto forms = flexalia::InflectAdjective(mix[i]);
        benchmark::DoNotOptimize(forms);
        i = i + 1 == mix.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InflectAdjective);

// The longest path: every feminine ending tried before the last row and its table lookup, and
// forms too long for the short-string buffer.
void BM_InflectAdjectiveLastRow(benchmark::State& state) {
    const TAdjective entry{"incontestablementbleu", 'R', 'R'};
    for (auto _ : state) {
        auto forms = flexalia::InflectAdjective(entry);
        benchmark::DoNotOptimize(forms);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InflectAdjectiveLastRow);

} // namespace

BENCHMARK_MAIN();
