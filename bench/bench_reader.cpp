// SPDX-License-Identifier: GPL-3.0-or-later
// The list reader against the floor: reading the same file's bytes and counting its lines, the
// least any reader does. Each iteration times both, one after the other on the same warm file;
// the counter floor_ratio is the reader's time over the floor's, floor_ns_per_entry the floor's
// own time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "data/adjectives.h"
#include "delivered.h"

namespace {

using Clock = std::chrono::steady_clock;

// A list much like the delivered one: words of 3 to 14 letters, a few accented, padded to 20
// characters, mostly regular codes, a remark now and then, a comment every hundred lines.
std::string MakeList(int entries) {
    static const char* const accented[] = {"é", "è", "ê", "à", "ô", "ç", "î", "û"};
    std::mt19937 random(12345);
    std::string out;
    out.reserve(static_cast<std::size_t>(entries) * 30);
    for (int i = 0; i < entries; ++i) {
        if (i % 100 == 0)
            out += "# groupe suivant\n";
        const int letters = 3 + static_cast<int>(random() % 12);
        for (int k = 0; k < letters; ++k) {
            if (random() % 10 == 0)
                out += accented[random() % 8];
            else
                out += static_cast<char>('a' + random() % 26);
        }
        out.append(static_cast<std::size_t>(20 - letters), ' ');
        const unsigned kind = random() % 8;
        out += kind < 5 ? "- -" : kind == 5 ? "F -" : kind == 6 ? "- X" : "E S";
        if (random() % 16 == 0)
            out += "  remarque";
        out += '\n';
    }
    return out;
}

std::filesystem::path MakeRoot() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("flexalia-bench-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The lists live here for the run and go with it.
const std::filesystem::path kRoot = MakeRoot();
struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(kRoot, ec);
    }
} const cleanup;

// Size 0 stands for the delivered list.
constexpr int kDelivered = 0;

// The largest list the reader accepts: generated entries up to the size limit, cut after the
// last line end that fits.
std::string LargestList() {
    std::string content = MakeList(static_cast<int>(flexalia::kListSizeLimit / 24));
    content.resize(flexalia::kListSizeLimit);
    content.resize(content.rfind('\n') + 1);
    return content;
}

// One folder per size, each holding adjectifs.txt, written the first time it is asked for.
std::filesystem::path ListFolder(int entries) {
    const std::filesystem::path folder = kRoot / std::to_string(entries);
    if (!std::filesystem::exists(folder / flexalia::kAdjectiveFileName)) {
        std::filesystem::create_directories(folder);
        const std::string content = entries == kDelivered ? flexalia::bench::DeliveredList()
                                    : entries < 0         ? LargestList()
                                                          : MakeList(entries);
        std::ofstream(folder / flexalia::kAdjectiveFileName, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    return folder;
}

// The floor: the file read in the same pieces, and its lines counted; nothing is kept.
std::size_t Floor(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    constexpr std::size_t kPiece = 64 * 1024;
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    std::size_t lines = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), kPiece);
        if (got <= 0)
            break;
        lines += static_cast<std::size_t>(std::count(buffer.get(), buffer.get() + got, '\n'));
    }
    ::close(fd);
    return lines;
}

void BM_ReadAdjectives(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::filesystem::path folder = ListFolder(entries);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const auto bytes =
        static_cast<int64_t>(std::filesystem::file_size(flexalia::kAdjectiveFileName));

    double readerSeconds = 0;
    double floorSeconds = 0;
    int32_t count = 0;
    for (auto _ : state) {
        // A fresh list each time, as at start-up; its release is not part of the read.
        auto list = std::make_unique<flexalia::TAdjectives>();
        int32_t irregular = 0;
        const auto t0 = Clock::now();
        flexalia::ReadAdjectives(*list, count, irregular);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Floor(flexalia::kAdjectiveFileName));
        const auto t2 = Clock::now();
        const double reader = std::chrono::duration<double>(t1 - t0).count();
        readerSeconds += reader;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(reader);
        benchmark::DoNotOptimize(list->data());
        list.reset();
    }
    std::filesystem::current_path(previous);

    if (entries > 0 && count != entries)
        state.SkipWithError("the generated list was not read whole");
    if (count == 0)
        state.SkipWithError("the list could not be read");
    state.counters["entries"] = count;
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["floor_ratio"] = floorSeconds > 0 ? readerSeconds / floorSeconds : 0;
    state.counters["ns_per_entry"] = readerSeconds * 1e9 / (double(state.iterations()) * count);
    state.counters["floor_ns_per_entry"] =
        floorSeconds * 1e9 / (double(state.iterations()) * count);
}

// The delivered list (0), a list of every adjective of a dictionary (17 000), longer lists,
// and the largest the reader accepts (-1, kListSizeLimit bytes).
BENCHMARK(BM_ReadAdjectives)
    ->Arg(kDelivered)
    ->Arg(17000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(-1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
