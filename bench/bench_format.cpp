// SPDX-License-Identifier: GPL-3.0-or-later
// Time a line of `flexalia-list format`: on the delivered list copied over and over (every
// entry already in its columns, so nothing to say), and on short misaligned lines that are all
// laid out. Then the time `init` takes to choose the desktop entry of a folder among an
// applications folder's entries. Prints the times; asserts nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/adjectives.h"
#include "delivered.h"
#include "judge/format.h"
#include "tools/init.h"

namespace {

using namespace flexalia;

constexpr std::size_t kLines = 100000;

// `text` repeated up to about `lines` lines.
std::string Repeated(const std::string& text, std::size_t lines) {
    std::string out;
    const auto each = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    for (std::size_t done = 0; done < lines; done += each) {
        out += text;
    }
    return out;
}

void FormatLines(benchmark::State& state, const std::string& list) {
    const auto lines = static_cast<double>(std::count(list.begin(), list.end(), '\n'));
    std::size_t told = 0;
    for (auto _ : state) {
        std::size_t size = 0;
        told = 0;
        FormatList(
            list, [&](std::string_view piece) { size += piece.size(); },
            [&](const TLineFix&) { ++told; });
        benchmark::DoNotOptimize(size);
    }
    state.counters["lines"] = lines;
    state.counters["told"] = static_cast<double>(told);
    state.counters["per_line"] = benchmark::Counter(
        lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FormatSoundList(benchmark::State& state) {
    FormatLines(state, Repeated(bench::DeliveredList(), kLines));
}
BENCHMARK(BM_FormatSoundList)->Unit(benchmark::kMillisecond);

void BM_FormatMisalignedList(benchmark::State& state) {
    FormatLines(state, Repeated("bon - -\n", kLines));
}
BENCHMARK(BM_FormatMisalignedList)->Unit(benchmark::kMillisecond);

// An applications folder holding `state.range(0)` entries of other programs and the entries of
// three other folders named "classe"; the folder asked for has none yet.
void BM_DesktopEntryFor(benchmark::State& state) {
    const std::filesystem::path applications =
        std::filesystem::temp_directory_path() /
        ("flexalia-bench-entries-" + std::to_string(getpid()));
    std::filesystem::create_directories(applications);
    for (int i = 0; i < state.range(0); ++i) {
        std::ofstream(applications / ("other-" + std::to_string(i) + ".desktop"))
            << "[Desktop Entry]\n";
    }
    for (int number = 1; number <= 3; ++number) {
        const std::filesystem::path other = "/home/other" + std::to_string(number) + "/classe";
        std::ofstream(applications / DesktopEntryName(other, number))
            << DesktopEntry(other, "flexalia");
    }
    std::filesystem::path chosen;
    for (auto _ : state) {
        chosen = DesktopEntryFor("/home/me/classe", applications);
        benchmark::DoNotOptimize(chosen);
    }
    state.SetLabel(chosen.filename().string());
    std::filesystem::remove_all(applications);
}
BENCHMARK(BM_DesktopEntryFor)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
