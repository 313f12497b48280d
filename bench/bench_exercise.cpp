// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle must stay instant on a list far larger than any real one: no step above a
// millisecond on a million entries, even when a single eligible entry is left.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "exercise/exercise.h"

namespace {

using namespace flexalia;

constexpr TTicked kAll{true, true, true};

TRandom Seeded() {
    auto engine = std::make_shared<std::mt19937>(12345u);
    return
        [engine](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(*engine); };
}

// A list that mixes the rule paths: regular words, feminine and plural endings, exceptions.
TAdjectives MakeList(int count) {
    static const TAdjective kSamples[] = {
        {"petit", '-', '-'}, {"léger", 'R', '-'},    {"heureux", 'R', 'R'},  {"nouveau", 'R', 'R'},
        {"bénin", 'E', '-'}, {"national", 'L', 'L'}, {"créateur", 'R', '-'}, {"marron", 'I', '-'},
        {"rose", 'N', '-'},  {"grand", '-', '-'},
    };
    TAdjectives list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        list.push_back(kSamples[i % std::size(kSamples)]);
    }
    return list;
}

TExercise Prepared(int count) {
    TExercise exercise(Seeded());
    exercise.SetList(MakeList(count));
    exercise.SetStartOptions();
    return exercise;
}

// New exercise, twenty draws with their inflection, twenty evaluations (every third one wrong).
void BM_WholeExercise(benchmark::State& state) {
    TExercise exercise = Prepared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        exercise.NewExercise();
        for (int q = 0; q < 20; ++q) {
            exercise.NewQuestion(kAll);
            TTyped typed{exercise.AnswerFS(), exercise.AnswerMP(), exercise.AnswerFP()};
            if (q % 3 == 0) {
                typed[1] += "x";
            }
            benchmark::DoNotOptimize(exercise.Evaluate(kAll, typed));
        }
    }
}
BENCHMARK(BM_WholeExercise)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_NewExercise(benchmark::State& state) {
    TExercise exercise = Prepared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        exercise.NewExercise();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NewExercise)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One irregular entry among a million regular ones, regular entries excluded: the only draw
// of the exercise has exactly one candidate.
void BM_DrawOneEligibleLeft(benchmark::State& state) {
    TAdjectives list(1000000, TAdjective{"petit", '-', '-'});
    list[777777] = TAdjective{"léger", 'R', '-'};
    TExercise exercise(Seeded());
    exercise.SetList(std::move(list));
    exercise.SetStartOptions();
    exercise.SetExcludeRegularOption(true);
    for (auto _ : state) {
        state.PauseTiming();
        exercise.NewExercise();
        state.ResumeTiming();
        benchmark::DoNotOptimize(exercise.NewQuestion(kAll));
    }
}
BENCHMARK(BM_DrawOneEligibleLeft)->Unit(benchmark::kMicrosecond);

// The last draw of a whole-list exercise: 999 999 entries asked, one left.
void BM_LastDrawOfTheWholeList(benchmark::State& state) {
    constexpr int kCount = 1000000;
    TExercise exercise = Prepared(kCount);
    exercise.SetQuestionsFromText(std::to_string(kCount));
    for (auto _ : state) {
        state.PauseTiming();
        exercise.NewExercise();
        for (int q = 0; q < kCount - 1; ++q) {
            exercise.NewQuestion(kAll);
            exercise.Evaluate(kAll, {});
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(exercise.NewQuestion(kAll));
    }
}
BENCHMARK(BM_LastDrawOfTheWholeList)->Unit(benchmark::kMicrosecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
