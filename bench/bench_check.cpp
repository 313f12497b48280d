// SPDX-License-Identifier: GPL-3.0-or-later
// Time of `flexalia-list check` on a long list judged by the French dictionary: the lines that
// suggest gives every adjective of the dictionary, then the delivered list appended (so that
// its words stand twice, as when a teacher appends suggest's lines to it), 17 600 entries in
// all; and on the delivered list alone. The dictionary's load is timed by bench_suggest. Prints
// the times; asserts nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/adjectives.h"
#include "delivered.h"
#include "frenchdictionary.h"
#include "judge/check.h"
#include "judge/dictionary.h"
#include "judge/suggest.h"

namespace {

using namespace flexalia;

constexpr int kEntries = 17600;

using bench::Dictionary;

const std::filesystem::path& LongList() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("flexalia-bench-check-" + std::to_string(getpid()));
        std::ofstream out(file, std::ios::binary);
        int entries = 0;
        for (const std::string& word : Dictionary()->Adjectives()) {
            for (const TAdjective& entry : Suggest(*Dictionary(), word).Entries) {
                if (entries++ < kEntries) {
                    out << EntryLine(entry) << "\n";
                }
            }
        }
        std::ifstream delivered(bench::DeliveredListPath(), std::ios::binary);
        for (std::string line; std::getline(delivered, line) && entries < kEntries;) {
            if (!line.empty() && line.front() != '#') {
                out << line << "\n";
                ++entries;
            }
        }
        return file;
    }();
    return path;
}

void BM_CheckLongList(benchmark::State& state) {
    if (Dictionary() == nullptr) {
        state.SkipWithError("no French dictionary");
        return;
    }
    const std::string path = LongList().string();
    TCheckCounts counts;
    std::size_t printed = 0;
    for (auto _ : state) {
        printed = 0;
        counts =
            CheckList(path, Dictionary(), [&](std::string_view text) { printed += text.size(); });
        benchmark::DoNotOptimize(printed);
    }
    state.counters["entries"] = counts.Entries;
    state.counters["unattested"] = counts.Unattested;
    state.counters["doubled"] = counts.Doubled;
    state.counters["repeated"] = counts.Repeated;
    state.counters["per_entry"] =
        benchmark::Counter(counts.Entries, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckLongList)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The delivered list as it stands (581 entries), which the workshop checks as it opens it.
void BM_CheckDeliveredList(benchmark::State& state) {
    if (Dictionary() == nullptr) {
        state.SkipWithError("no French dictionary");
        return;
    }
    const std::string path = bench::DeliveredListPath();
    TCheckCounts counts;
    for (auto _ : state) {
        std::size_t printed = 0;
        counts =
            CheckList(path, Dictionary(), [&](std::string_view text) { printed += text.size(); });
        benchmark::DoNotOptimize(printed);
    }
    state.counters["entries"] = counts.Entries;
    state.counters["per_entry"] =
        benchmark::Counter(counts.Entries, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckDeliveredList)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(LongList(), ignored);
}
