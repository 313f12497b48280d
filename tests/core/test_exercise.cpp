// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "error.h"
#include "exercise/exercise.h"
#include "testutil.h"
#include "text/utf8.h"

namespace flexalia {
namespace {

// The three flags stand for FS, MP and FP in that order, as do the typed answers. kNone also
// serves the review tests as "no field answered wrongly".
constexpr TTicked kAll{true, true, true};
constexpr TTicked kNone{false, false, false};

// A generator whose next value the test chooses; 0 when nothing is queued.
struct TScript {
    // Values are taken from the front and are not checked against the range asked for, so a test
    // must queue numbers below n.
    std::vector<int32_t> Queue;
    std::vector<int32_t> Ranges; // every n the exercise asked for
};

// The script is shared and not copied: a test can refill the queue after the exercise has taken
// the generator, and a copied exercise goes on reading the same queue.
TRandom Scripted(const std::shared_ptr<TScript>& script) {
    return [script](int32_t n) {
        // The range is noted before the queue is looked at, so draws answered with the default 0
        // are recorded as well.
        script->Ranges.push_back(n);
        if (script->Queue.empty()) {
            return int32_t{0};
        }
        const int32_t value = script->Queue.front();
        script->Queue.erase(script->Queue.begin());
        return value;
    };
}

// Copies of the returned function share one engine and continue one sequence instead of repeating
// it. The distribution includes both its bounds, hence n - 1, and n must be at least 1. How it
// maps the engine's numbers is up to the standard library, so tests should not expect a particular
// word from a seed.
TRandom Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return
        [engine](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(*engine); };
}

// A dash in both codes is what makes an entry regular.
TAdjective Regular(std::string ms) {
    return {std::move(ms), '-', '-'};
}

// Regular entries with made-up words; a regular word just takes "e" and "s".
TAdjectives Regulars(int count) {
    TAdjectives list;
    for (int i = 0; i < count; ++i) {
        // The number in the word is the entry's index in the list; some tests read it back from
        // the word to know which entry was drawn.
        list.push_back(Regular("mot" + std::to_string(i)));
    }
    return list;
}

// The order matters: the exercise takes its number of questions from the options when it is
// prepared, so with the options set later it would have none. The result is ready to start, with
// no question drawn yet.
TExercise Started(TAdjectives list, TRandom random) {
    TExercise exercise(std::move(random));
    exercise.SetList(std::move(list));
    exercise.SetStartOptions();
    exercise.NewExercise();
    return exercise;
}

// Meaningful once a question has been drawn, since it reads the expected forms of the current
// entry.
TTyped Correct(const TExercise& exercise) {
    return {exercise.AnswerFS(), exercise.AnswerMP(), exercise.AnswerFP()};
}

TEST(ExerciseCycle, FreshExerciseShowsNothingYet) {
    TExercise exercise = Started(Regulars(25), Seeded(1));
    EXPECT_EQ(exercise.QuestionLabel(), "Question:");
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(CycleCaption(exercise.Cycle()), "Commencer");
    EXPECT_TRUE(CycleEnabled(exercise.Cycle()));
    // The start options ask for 20 questions, and the list of 25 has enough entries for them.
    EXPECT_EQ(exercise.QuestionsTotal(), 20);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    EXPECT_EQ(exercise.ShownMS(), "");
    EXPECT_EQ(exercise.ActiveField(), "");
    const TScore score = exercise.Score();
    // Joined together, the four texts are empty only if each of them is.
    EXPECT_EQ(score.Questions + score.Correct + score.False + score.Success, "");
    EXPECT_EQ(score.SuccessColour, TColour::Default);
    // There is one flag for each entry of the list, not for each question: 25 here, though 20 will
    // be asked.
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(25, false));
}

TEST(ExerciseCycle, WholeExerciseOfTwentyQuestions) {
    // The queue stays empty, so each draw gets 0; what matters here is the record of the ranges.
    auto script = std::make_shared<TScript>();
    TExercise exercise = Started(Regulars(25), Scripted(script));
    std::set<std::string> shown;
    for (int q = 1; q <= 20; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        EXPECT_EQ(exercise.QuestionLabel(), "Question " + std::to_string(q) + " / 20");
        EXPECT_EQ(CycleCaption(exercise.Cycle()), "Réponse");
        EXPECT_EQ(exercise.ActiveField(), "FS");
        // Inserting into the set fails for a word already there, which is how a repeated entry
        // would be noticed.
        EXPECT_TRUE(shown.insert(exercise.ShownMS()).second) << exercise.ShownMS();
        EXPECT_EQ(exercise.AnswerFS(), exercise.ShownMS() + "e");
        EXPECT_EQ(exercise.AnswerMP(), exercise.ShownMS() + "s");
        EXPECT_EQ(exercise.AnswerFP(), exercise.ShownMS() + "es");
        // The score of the previous evaluation stays until this question is evaluated.
        EXPECT_EQ(exercise.Score().Questions, q == 1 ? "" : std::to_string(q - 1));

        // Every third answer is wrong in its masculine plural.
        TTyped typed = Correct(exercise);
        // Questions 3, 6, 9, 12, 15 and 18 are answered wrongly, which makes six mistakes in
        // twenty.
        const bool right = q % 3 != 0;
        if (!right) {
            // The singular lacks the "s" that a regular masculine plural takes, so it is always a
            // wrong answer here.
            typed[1] = exercise.ShownMS();
        }
        const TEvaluation evaluation = exercise.Evaluate(kAll, typed);
        EXPECT_EQ(evaluation.Right, right);
        EXPECT_EQ(evaluation.Ended, q == 20);
        EXPECT_EQ(exercise.ActiveField(), "");
        // The integer division counts the mistakes so far: after question 10 it gives 3, which
        // leaves 7 correct.
        const int correct = q - q / 3;
        const TScore score = exercise.Score();
        EXPECT_EQ(score.Questions, std::to_string(q));
        EXPECT_EQ(score.Correct, std::to_string(correct));
        EXPECT_EQ(score.False, std::to_string(q / 3));
        EXPECT_EQ(score.Success, std::to_string(SuccessPercent(correct, q)) + "%");
        EXPECT_EQ(CycleCaption(exercise.Cycle()), "Question");
        // After the last question the button keeps its caption but is disabled; only a new
        // exercise enables it again.
        EXPECT_EQ(CycleEnabled(exercise.Cycle()), q != 20);
    }
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    EXPECT_EQ(exercise.Score().Success, "70%"); // 14 of 20
    EXPECT_EQ(exercise.Score().SuccessColour, TColour::Lime);
    EXPECT_EQ(std::count(exercise.Asked().begin(), exercise.Asked().end(), true), 20);
    // The generator was only ever asked for the entries still to draw.
    for (std::size_t k = 0; k < script->Ranges.size(); ++k) {
        // The ranges run 25, 24 and so on down to 6: an entry leaves the draw as soon as it has
        // been asked.
        EXPECT_EQ(script->Ranges[k], 25 - static_cast<int32_t>(k));
    }

    // Asking past the end must not raise the question number, which would otherwise read 21 of 20.
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_EQ(exercise.QuestionNo(), 20);
    exercise.NewExercise();
    EXPECT_EQ(CycleCaption(exercise.Cycle()), "Commencer");
    EXPECT_TRUE(CycleEnabled(exercise.Cycle()));
    EXPECT_EQ(exercise.Score().Questions, "");
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    EXPECT_EQ(exercise.QuestionLabel(), "Question 1 / 20");
}

TEST(ExerciseCycle, OnlyTheTickedEndingIsAskedAndJudged) {
    // The code R on the feminine gives "légère", and the dash leaves the plural regular, so the
    // three forms are légère, légers and légères.
    TExercise exercise = Started({{"léger", 'R', '-'}}, Seeded(2));
    ASSERT_EQ(exercise.NewQuestion({false, true, false}), TQuestionResult::Drawn);
    EXPECT_EQ(exercise.ActiveField(), "MP");
    // What stands in the fields that were not asked does not count.
    const TEvaluation evaluation = exercise.Evaluate({false, true, false}, {"x", "légers", "y"});
    EXPECT_TRUE(evaluation.Right);
    EXPECT_EQ(evaluation.Lines, std::vector<std::string>{"Réponse correcte"});
    EXPECT_EQ(evaluation.Red, (std::array<bool, 3>{false, false, false}));

    // The list has a single entry, so the second draw works only because a new exercise makes it
    // eligible again.
    exercise.NewExercise();
    ASSERT_EQ(exercise.NewQuestion({false, false, true}), TQuestionResult::Drawn);
    EXPECT_EQ(exercise.ActiveField(), "FP");
    const TEvaluation wrong = exercise.Evaluate({false, false, true}, {"", "", "légers"});
    EXPECT_FALSE(wrong.Right);
    // A heading comes first, then one line for each wrong field: its prefix followed by the form
    // expected there.
    EXPECT_EQ(wrong.Lines,
              (std::vector<std::string>{"Faux! Réponse correcte:", "  fém. pl.  = légères"}));
    EXPECT_EQ(wrong.Red, (std::array<bool, 3>{false, false, true}));
}

// The refusal is tried twice, before the first question and between two questions, because the
// state that must survive it differs: first nothing is shown, later a word and its label are.
TEST(ExerciseCycle, NoEndingTickedIsRefusedAndChangesNothing) {
    TExercise exercise = Started(Regulars(12), Seeded(3));
    EXPECT_EQ(exercise.NewQuestion(kNone), TQuestionResult::NoEndingTicked);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(exercise.QuestionLabel(), "Question:");
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(12, false));

    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    exercise.Evaluate(kAll, Correct(exercise));
    const std::string shown = exercise.ShownMS();
    EXPECT_EQ(exercise.NewQuestion(kNone), TQuestionResult::NoEndingTicked);
    EXPECT_EQ(exercise.QuestionNo(), 1);
    EXPECT_EQ(exercise.Cycle(), TCycle::BetweenQuestions);
    // The total is 12 and not 20 because the list has only 12 entries.
    EXPECT_EQ(exercise.QuestionLabel(), "Question 1 / 12");
    EXPECT_EQ(exercise.ShownMS(), shown);
}

// One field typed wrongly while the other two are right. Name ends up in the name of the test, so
// it may hold only letters, digits and underscores and must be unique.
struct TWrongCase {
    const char* Name;
    TEnding Field;
    const char* Typed;
};

class WrongAnswer : public testing::TestWithParam<TWrongCase> {};

TEST_P(WrongAnswer, ListsOnlyTheWrongFieldWithItsExpectedForm) {
    const TWrongCase& c = GetParam();
    TExercise exercise = Started({{"léger", 'R', '-'}}, Seeded(4));
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    // All three answers start out right; the one under test is then replaced.
    TTyped typed{"légère", "légers", "légères"};
    // The value of the ending is the index of its field in the answers and in the red marks.
    const auto e = static_cast<std::size_t>(c.Field);
    // The right form has to be saved before the next line overwrites it, as the message is
    // expected to quote it.
    const std::string expected = typed[e];
    typed[e] = c.Typed;

    const TEvaluation evaluation = exercise.Evaluate(kAll, typed);
    EXPECT_FALSE(evaluation.Right);
    EXPECT_EQ(evaluation.Lines,
              (std::vector<std::string>{"Faux! Réponse correcte:",
                                        std::string(EndingPrefix(c.Field)) + expected}));
    std::array<bool, 3> red{};
    red[e] = true;
    EXPECT_EQ(evaluation.Red, red);
    EXPECT_EQ(exercise.CorrectCount(), 0);
    EXPECT_EQ(exercise.Score().False, "1");
}

// The cases differ from the right form by a blank, a capital or an accent, or are empty. All must
// be wrong: what is typed is compared exactly, without trimming or folding.
INSTANTIATE_TEST_SUITE_P(FieldByField, WrongAnswer,
                         testing::Values(TWrongCase{"FsTrailingBlank", TEnding::FS, "légère "},
                                         TWrongCase{"FsCapital", TEnding::FS, "Légère"},
                                         TWrongCase{"FsMissingAccent", TEnding::FS, "legere"},
                                         TWrongCase{"MpTrailingBlank", TEnding::MP, "légers "},
                                         TWrongCase{"MpLeadingBlank", TEnding::MP, " légers"},
                                         TWrongCase{"MpMissingAccent", TEnding::MP, "legers"},
                                         TWrongCase{"FpCapital", TEnding::FP, "LÉGÈRES"},
                                         TWrongCase{"FpMissingAccent", TEnding::FP, "légeres"},
                                         TWrongCase{"FpEmpty", TEnding::FP, ""}),
                         [](const testing::TestParamInfo<TWrongCase>& info) {
                             // This replaces the default numbering, so that a failure names the
                             // kind of slip.
                             return info.param.Name;
                         });

TEST(ExerciseCycle, SeveralWrongFieldsAreListedInTheirOrder) {
    TExercise exercise = Started({{"beau", 'R', 'R'}}, Seeded(5));
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    // Only "beaux" is right, so the masculine plural is left out and the two feminine forms follow
    // each other in field order.
    const TEvaluation evaluation = exercise.Evaluate(kAll, {"bele", "beaux", "beles"});
    EXPECT_EQ(evaluation.Lines,
              (std::vector<std::string>{"Faux! Réponse correcte:", "  fém. sg.  = belle",
                                        "  fém. pl.  = belles"}));
    EXPECT_EQ(evaluation.Red, (std::array<bool, 3>{true, false, true}));
}

struct TRateCase {
    int32_t Correct, Questions;
    int Percent;
    TColour Colour;
};

// Halves show the rounding: 12.5 becomes 12, 37.5 becomes 38 and 62.5 becomes 62. For 23 of 40 the
// expected result is 57; as 0.575 has no exact binary form, a change to the arithmetic can shift
// it. The colours change at 50, from red to yellow, and at 60, from yellow to lime: 49 and 59 sit
// just below.
TEST(Score, SuccessRateRoundsHalfToEvenAndPicksItsColour) {
    const TRateCase cases[] = {
        {1, 8, 12, TColour::Red},       {3, 8, 38, TColour::Red},    {5, 8, 62, TColour::Lime},
        {1, 2, 50, TColour::Yellow},    {2, 3, 67, TColour::Lime},   {23, 40, 57, TColour::Yellow},
        {0, 5, 0, TColour::Red},        {5, 5, 100, TColour::Lime},  {3, 5, 60, TColour::Lime},
        {59, 100, 59, TColour::Yellow}, {49, 100, 49, TColour::Red},
    };
    for (const TRateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Correct) + " / " + std::to_string(c.Questions));
        const int percent = SuccessPercent(c.Correct, c.Questions);
        EXPECT_EQ(percent, c.Percent);
        EXPECT_EQ(SuccessColourOf(percent), c.Colour);
    }
}

TEST(Score, TwentyThreeOfFortyThroughTheCycle) {
    TExercise exercise(Seeded(6));
    exercise.SetList(Regulars(40));
    exercise.SetStartOptions();
    // This must come after the start options, which set 20, and before the new exercise, which
    // takes the number over.
    exercise.SetQuestionsFromText("40");
    exercise.NewExercise();
    for (int q = 1; q <= 40; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        TTyped typed = Correct(exercise);
        // The last 17 answers get a trailing blank in the feminine singular and are therefore
        // wrong, leaving 23 correct.
        if (q > 23) {
            typed[0] += " ";
        }
        exercise.Evaluate(kAll, typed);
    }
    EXPECT_EQ(exercise.Score().Success, "57%");
    EXPECT_EQ(exercise.Score().SuccessColour, TColour::Yellow);
    EXPECT_EQ(exercise.Score().False, "17");
}

TEST(Draw, NoRepetitionAndEveryEntryEligibleAgainAfterANewExercise) {
    TExercise exercise(Seeded(7));
    exercise.SetList(Regulars(12));
    exercise.SetStartOptions();
    // With as many questions as entries, a complete exercise has to show each word exactly once.
    exercise.SetQuestionsFromText("12");
    for (int round = 0; round < 3; ++round) {
        exercise.NewExercise();
        // The flags of the round before must be cleared, or the second round would have nothing
        // left to draw.
        EXPECT_EQ(exercise.Asked(), TAdjectivesDone(12, false));
        std::set<std::string> shown;
        for (int q = 0; q < 12; ++q) {
            ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
            EXPECT_TRUE(shown.insert(exercise.ShownMS()).second) << exercise.ShownMS();
            exercise.Evaluate(kAll, Correct(exercise));
        }
        EXPECT_EQ(shown.size(), 12u);
        EXPECT_EQ(exercise.Asked(), TAdjectivesDone(12, true));
        EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    }
}

// Mixed list: entries 1, 4, 5, 8 are irregular.
TAdjectives Mixed() {
    TAdjectives list = Regulars(10);
    for (int i : {1, 4, 5, 8}) {
        // One code other than a dash is enough to make the entry irregular, even with a regular
        // plural.
        list[static_cast<std::size_t>(i)].FemCode = 'I';
    }
    return list;
}

TEST(Draw, EveryRandomValueGivesADifferentRemainingEntry) {
    // Uniformity, exactly: at any point each value the generator may return leads to another
    // of the entries still eligible, and together they cover all of them.
    for (bool exclude : {false, true}) {
        SCOPED_TRACE(exclude ? "regular excluded" : "all entries");
        auto script = std::make_shared<TScript>();
        TExercise exercise(Scripted(script));
        exercise.SetList(Mixed());
        exercise.SetStartOptions();
        exercise.SetExcludeRegularOption(exclude);
        exercise.NewExercise();
        // Two questions are asked first, so that the check is made in the middle of an exercise,
        // where some entries are already gone. Both values fit either way: the ranges are 10 and
        // 9, or 4 and 3 without the regular entries.
        script->Queue = {2, 0};
        for (int q = 0; q < 2; ++q) {
            ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
            exercise.Evaluate(kAll, Correct(exercise));
        }
        std::set<std::string> remaining;
        for (std::size_t i = 0; i < exercise.Adjectives().size(); ++i) {
            // Eligibility is worked out here on its own, from the flags and the codes, to compare
            // the draw with: 10 less 2 leaves 8 entries, 4 irregular ones less 2 leave 2.
            if (!exercise.Asked()[i] && !(exclude && IsRegular(exercise.Adjectives()[i]))) {
                remaining.insert(exercise.Adjectives()[i].MS);
            }
        }
        ASSERT_EQ(remaining.size(), exclude ? 2u : 8u);

        std::set<std::string> reached;
        for (int32_t r = 0; r < static_cast<int32_t>(remaining.size()); ++r) {
            // Each value is tried on a fresh copy, so that all trials start from the same state;
            // the copy still draws from this script.
            TExercise copy = exercise;
            script->Queue = {r};
            // Cleared so that the comparison below sees the range of this one draw and proves that
            // the generator is called once for it.
            script->Ranges.clear();
            ASSERT_EQ(copy.NewQuestion(kAll), TQuestionResult::Drawn);
            EXPECT_EQ(script->Ranges, std::vector<int32_t>{static_cast<int32_t>(remaining.size())});
            EXPECT_TRUE(reached.insert(copy.ShownMS()).second) << copy.ShownMS();
        }
        // Different values reached different words, and together they give the whole remaining
        // set; with an even generator each entry is then equally likely.
        EXPECT_EQ(reached, remaining);
    }
}

TEST(Draw, OverManyExercisesEveryEligibleEntryComesUpAndNoOther) {
    TExercise exercise(Seeded(8));
    exercise.SetList(Mixed());
    exercise.SetStartOptions();
    exercise.SetExcludeRegularOption(true);
    // First draws are counted apart because there all four irregular entries are eligible, which
    // makes the expected number simple: 400 rounds over 4 entries, or 100 each.
    std::vector<int> firstDrawn(10, 0);
    std::vector<int> drawn(10, 0);
    for (int round = 0; round < 400; ++round) {
        exercise.NewExercise();
        for (int q = 0; q < 2; ++q) {
            ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
            const std::string ms = exercise.ShownMS();
            // The index is read back from the word: "mot7" without its first three letters is 7.
            const int i = std::stoi(ms.substr(3));
            ++drawn[static_cast<std::size_t>(i)];
            if (q == 0) {
                ++firstDrawn[static_cast<std::size_t>(i)];
            }
            exercise.Evaluate(kAll, Correct(exercise));
        }
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool irregular = i == 1 || i == 4 || i == 5 || i == 8;
        if (irregular) {
            // 100 expected first draws each; a fair draw stays well inside this band.
            EXPECT_GT(firstDrawn[static_cast<std::size_t>(i)], 60);
            EXPECT_LT(firstDrawn[static_cast<std::size_t>(i)], 140);
        } else {
            // This looks at both draws of a round and not just the first: a regular entry must not
            // turn up at either.
            EXPECT_EQ(drawn[static_cast<std::size_t>(i)], 0);
        }
    }
}

TEST(Exclusion, CapsTheExerciseAndDrawsOnlyIrregularEntries) {
    TExercise exercise = Started(Mixed(), Seeded(9));
    exercise.SetExcludeRegularOption(true);
    // The exercise prepared by Started does not exclude anything; the option counts only once
    // another one is prepared.
    exercise.NewExercise();
    EXPECT_TRUE(exercise.ExcludeRegular());
    // The option still asks for 20 questions, but only four entries are irregular.
    EXPECT_EQ(exercise.QuestionsTotal(), 4);
    std::set<std::string> shown;
    for (int q = 1; q <= 4; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        EXPECT_EQ(exercise.QuestionLabel(), "Question " + std::to_string(q) + " / 4");
        shown.insert(exercise.ShownMS());
        EXPECT_EQ(exercise.Evaluate(kAll, Correct(exercise)).Ended, q == 4);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"mot1", "mot4", "mot5", "mot8"}));
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
}

TEST(Exclusion, TakesEffectOnlyAtTheNextExercise) {
    TExercise exercise = Started(Mixed(), Seeded(10));
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    exercise.SetExcludeRegularOption(true);
    // The option shows what the learner has chosen, the other value what the current exercise goes
    // by; the two differ until the next exercise.
    EXPECT_TRUE(exercise.ExcludeRegularOption());
    EXPECT_FALSE(exercise.ExcludeRegular());
    EXPECT_EQ(exercise.QuestionsTotal(), 10);
    exercise.Evaluate(kAll, Correct(exercise));
    EXPECT_FALSE(exercise.Evaluate(kAll, Correct(exercise)).Right); // nothing awaited

    // Unticked again before the next exercise: no effect at all.
    exercise.SetExcludeRegularOption(false);
    exercise.NewExercise();
    EXPECT_FALSE(exercise.ExcludeRegular());
    EXPECT_EQ(exercise.QuestionsTotal(), 10);

    exercise.SetExcludeRegularOption(true);
    exercise.NewExercise();
    EXPECT_TRUE(exercise.ExcludeRegular());
    EXPECT_EQ(exercise.QuestionsTotal(), 4);
}

TEST(NothingLeft, AShortListEndsAfterItsLastEntry) {
    TExercise exercise = Started(Regulars(7), Seeded(11));
    // The number asked for is kept as it is; only the total of the exercise is lowered to the
    // length of the list.
    EXPECT_EQ(exercise.QuestionsOption(), 20);
    EXPECT_EQ(exercise.QuestionsTotal(), 7);
    for (int q = 1; q <= 7; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        EXPECT_EQ(exercise.QuestionLabel(), "Question " + std::to_string(q) + " / 7");
        EXPECT_EQ(exercise.Evaluate(kAll, Correct(exercise)).Ended, q == 7);
    }
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_EQ(exercise.QuestionNo(), 7);
    EXPECT_EQ(exercise.Score().Questions, "7");
}

TEST(NothingLeft, AnEmptyListAsksNothingAndSaysWhy) {
    TExercise exercise = Started({}, Seeded(12));
    EXPECT_EQ(exercise.QuestionsTotal(), 0);
    // The endings are checked before the list: with nothing ticked that reason is given, even when
    // there would be nothing to ask anyway.
    EXPECT_EQ(exercise.NewQuestion(kNone), TQuestionResult::NoEndingTicked);
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(exercise.QuestionLabel(), "Question:");
    // Only a key word is looked for, so the message can be reworded around it.
    EXPECT_NE(exercise.NothingToAskText().find("vide"), std::string::npos);
    const TEvaluation evaluation = exercise.Evaluate(kAll, {"", "", ""});
    EXPECT_TRUE(evaluation.Lines.empty());
    EXPECT_FALSE(evaluation.Right);
    EXPECT_EQ(exercise.Score().Questions, "");
}

TEST(NothingLeft, NoIrregularEntryWhileRegularOnesAreExcluded) {
    TExercise exercise = Started(Regulars(15), Seeded(13));
    // Taken from a separate exercise with an empty list, to show below that the two causes are
    // explained differently.
    const std::string emptyListText = Started({}, Seeded(13)).NothingToAskText();
    exercise.SetExcludeRegularOption(true);
    exercise.NewExercise();
    EXPECT_EQ(exercise.QuestionsTotal(), 0);
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    // The flags still cover all 15 entries; exclusion limits the draw, not the list.
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(15, false));
    EXPECT_NE(exercise.NothingToAskText().find("irrégulier"), std::string::npos);
    EXPECT_NE(exercise.NothingToAskText(), emptyListText);
}

TEST(NothingLeft, NoDrawWhileAnAnswerIsAwaitedAndNoEvaluationWithoutOne) {
    TExercise exercise = Started(Regulars(12), Seeded(14));
    // Before the first question there is nothing to judge: the result says so, and neither the
    // cycle nor the score moves.
    const TEvaluation early = exercise.Evaluate(kAll, {"", "", ""});
    EXPECT_EQ(early.Result, TEvaluationResult::NoAnswerAwaited);
    EXPECT_TRUE(early.Lines.empty());
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(exercise.Score().Questions, "");

    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    const std::string shown = exercise.ShownMS();
    const TTyped typed = Correct(exercise);
    // Moving away from the first field makes a difference visible: a draw that went ahead would
    // put the active field back to FS.
    exercise.SetActiveField("MP");
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::AnswerAwaited);
    EXPECT_EQ(exercise.QuestionNo(), 1);
    EXPECT_EQ(exercise.ShownMS(), shown);
    EXPECT_EQ(Correct(exercise), typed);
    EXPECT_EQ(exercise.ActiveField(), "MP");
    EXPECT_EQ(std::count(exercise.Asked().begin(), exercise.Asked().end(), true), 1);

    const TEvaluation first = exercise.Evaluate(kAll, typed);
    EXPECT_EQ(first.Result, TEvaluationResult::Evaluated);
    EXPECT_TRUE(first.Right);
    // Sending the same right answers twice must not count twice, so the number of correct answers
    // stays at 1.
    const TEvaluation again = exercise.Evaluate(kAll, typed); // already evaluated
    EXPECT_EQ(again.Result, TEvaluationResult::NoAnswerAwaited);
    EXPECT_TRUE(again.Lines.empty());
    EXPECT_EQ(exercise.CorrectCount(), 1);
    EXPECT_EQ(exercise.Score().Questions, "1");
}

TEST(ExerciseCycle, NewExerciseAbandonsTheQuestionInProgress) {
    TExercise exercise = Started({{"léger", 'R', '-'}, Regular("petit")}, Seeded(15));
    // One question is answered first, so that there is a score and a count of correct answers for
    // the new exercise to reset.
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    exercise.Evaluate(kAll, Correct(exercise));
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    // Saved while the second question is open, to compare with what the exercise returns after it
    // has been abandoned.
    const TTyped expected = Correct(exercise);

    exercise.NewExercise();
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    EXPECT_EQ(exercise.CorrectCount(), 0);
    EXPECT_EQ(exercise.ActiveField(), "");
    EXPECT_EQ(exercise.ShownMS(), "");
    EXPECT_EQ(exercise.QuestionLabel(), "Question:");
    EXPECT_EQ(exercise.Score().Success, "");
    EXPECT_EQ(exercise.Score().SuccessColour, TColour::Default);
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(2, false));
    EXPECT_EQ(Correct(exercise), expected); // the expected forms are left as they were
    EXPECT_TRUE(exercise.EndingToggleAllowed());
}

TEST(ExerciseCycle, ActiveFieldFollowsTheCycleAndTheFocus) {
    TExercise exercise = Started(Regulars(12), Seeded(16));
    // FS is not ticked, so the first ticked field, MP, becomes the active one.
    ASSERT_EQ(exercise.NewQuestion({false, true, true}), TQuestionResult::Drawn);
    EXPECT_EQ(exercise.ActiveField(), "MP");
    exercise.SetActiveField("FP");
    EXPECT_EQ(exercise.ActiveField(), "FP");
    exercise.Evaluate({false, true, true}, Correct(exercise));
    EXPECT_EQ(exercise.ActiveField(), "");
}

TEST(Endings, TagsAndCaptions) {
    for (TEnding ending : kEndings) {
        EXPECT_EQ(EndingFromTag(EndingTag(ending)), ending);
        // Equal lengths keep the forms aligned below each other. Characters are counted and not
        // bytes, since the "é" in a prefix takes two bytes.
        EXPECT_EQ(CharCount(EndingPrefix(ending)), 14) << EndingTag(ending);
    }
    EXPECT_EQ(EndingTag(TEnding::MP), "MP");
    // A tag must match exactly: an empty one, lower case or a trailing blank gives no ending.
    EXPECT_EQ(EndingFromTag(""), std::nullopt);
    EXPECT_EQ(EndingFromTag("fs"), std::nullopt);
    EXPECT_EQ(EndingFromTag("FS "), std::nullopt);
    EXPECT_EQ(CycleCaption(TCycle::BetweenQuestions), "Question");
    EXPECT_EQ(CycleCaption(TCycle::Ended), "Question");
}

TEST(List, ReadListFillsTheCountsAndAskedFollowsIt) {
    test::TempWorkDir dir;
    // The word fills characters 1 to 20 and the codes stand at 21 and 23, so the blanks matter.
    // The padding counts characters, not bytes: "léger" gets as many blanks as "petit". The
    // comment line is no entry.
    dir.write("adjectifs.txt", "# liste\n"
                               "petit               - -\n"
                               "léger               R -\n"
                               "bénin               E -\n");
    TExercise exercise(Seeded(17));
    exercise.ReadList();
    EXPECT_EQ(exercise.AdjCount(), 3);
    // "léger" and "bénin" each have a code other than a dash; "petit" has none.
    EXPECT_EQ(exercise.IrregCount(), 2);
    exercise.SetStartOptions();
    EXPECT_EQ(exercise.Asked().size(), 3u);
    exercise.SetExcludeRegularOption(true);
    exercise.NewExercise();
    EXPECT_EQ(exercise.QuestionsTotal(), 2);
    std::set<std::string> shown;
    for (int q = 0; q < 2; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        shown.insert(exercise.ShownMS());
        exercise.Evaluate(kAll, Correct(exercise));
    }
    EXPECT_EQ(shown, (std::set<std::string>{"léger", "bénin"}));
}

TEST(List, AMissingFileLeavesAnExerciseThatAsksNothing) {
    test::TempWorkDir dir;
    TExercise exercise(Seeded(18));
    // Nothing was written to the directory, so there is no list to open.
    EXPECT_THROW(exercise.ReadList(), TError);
    EXPECT_EQ(exercise.AdjCount(), 0);
    // The start-up stops at the failure: no options are set, no exercise is prepared.
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_EQ(exercise.QuestionNo(), 0);
    EXPECT_FALSE(exercise.NothingToAskText().empty());
}

TEST(List, AListCutShortByAReadErrorAsksForANumberOfQuestions) {
    // The start-up stopped after reading some entries: the options were never set, so the
    // exercise that "Nouveau" prepares has no question, and the learner is told what to do.
    TExercise exercise(Seeded(20));
    exercise.SetList(Regulars(5));
    exercise.NewExercise();
    // The list has five entries, but the number of questions was never set, and the smaller of the
    // two decides.
    EXPECT_EQ(exercise.QuestionsTotal(), 0);
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::NothingToAsk);
    EXPECT_NE(exercise.NothingToAskText().find("nombre de questions"), std::string::npos);
    // Setting a number is enough to recover; 12 is then cut to the five entries read.
    exercise.SetQuestionsFromText("12");
    exercise.NewExercise();
    EXPECT_EQ(exercise.QuestionsTotal(), 5);
    EXPECT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
}

TEST(List, AskedHasOneFlagPerEntryBeforeAnyDraw) {
    TExercise exercise(Seeded(19));
    exercise.SetList(Regulars(30));
    exercise.SetStartOptions();
    exercise.NewExercise();
    // The flags must shrink from 30 to 5 together with the list, even before a new exercise,
    // because they are looked up by the index of the entry.
    exercise.SetList(Regulars(5)); // a list replaced without new start options
    EXPECT_EQ(exercise.Asked().size(), 5u);
    exercise.NewExercise();
    EXPECT_EQ(exercise.Asked().size(), 5u);
    EXPECT_EQ(exercise.QuestionsTotal(), 5);
    for (int q = 0; q < 5; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        exercise.Evaluate(kAll, Correct(exercise));
    }
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(5, true));
}

// Answers the question shown: right, or wrong in the ending types given.
void Answer(TExercise& exercise, const TTicked& ticked, TByEnding<bool> wrong = {}) {
    // Starts from the right forms, so that only the fields named as wrong differ.
    TTyped typed = Correct(exercise);
    for (TEnding ending : kEndings) {
        if (wrong[ending]) {
            typed[ending] += "x";
        }
    }
    // The endings given as wrong must also be ticked: an unticked one is not judged, the answer
    // would count as right and the comparison would fail. A failed assertion here leaves this
    // helper only, and the calling test goes on.
    ASSERT_EQ(exercise.Evaluate(ticked, typed).Right, wrong == TByEnding<bool>{});
}

// Draws and answers the questions of a review, returning the words it showed in order.
std::vector<std::string> RunReview(TExercise& exercise, const std::vector<std::string>& wrong) {
    std::vector<std::string> shown;
    // Each question drawn has to be answered inside the loop, or the next call would report an
    // awaited answer and end it too early.
    while (exercise.NewQuestion(kAll) == TQuestionResult::Drawn) {
        shown.push_back(exercise.ShownMS());
        const bool isWrong = std::find(wrong.begin(), wrong.end(), shown.back()) != wrong.end();
        // The words listed are answered wrongly in the masculine plural alone.
        Answer(exercise, kAll, {false, isWrong, false});
    }
    return shown;
}

constexpr TByEnding<bool> kFsWrong{true, false, false};
constexpr TByEnding<bool> kMpFpWrong{false, true, true};

TEST(Review, AsksTheWrongEntriesOnceEachInTheGeneratorsOrderThenItsOwnMistakes) {
    auto script = std::make_shared<TScript>();
    // The generator draws 0 unless told otherwise: the exercise goes through the list in order.
    TExercise exercise = Started(Regulars(12), Scripted(script));
    EXPECT_FALSE(exercise.ReviewAvailable());
    for (int q = 0; q < 12; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        // As the draws follow the list, q is also the index of the entry: mot1 gets a wrong
        // feminine singular, mot4 and mot8 get two wrong forms each.
        Answer(exercise, kAll, q == 1 ? kFsWrong : q == 4 || q == 8 ? kMpFpWrong : kNone);
        // Nothing to review while the exercise is under way.
        EXPECT_EQ(exercise.ReviewAvailable(), q == 11);
    }
    // A mistake is kept as the index of the entry together with the endings that were wrong.
    EXPECT_EQ(exercise.Mistakes(), (TMistakes{{1, kFsWrong}, {4, kMpFpWrong}, {8, kMpFpWrong}}));

    ASSERT_TRUE(exercise.NewReview());
    EXPECT_EQ(exercise.Cycle(), TCycle::ReadyToStart);
    EXPECT_EQ(exercise.QuestionLabel(), "Question:");
    EXPECT_EQ(exercise.Score().Questions, "");
    EXPECT_EQ(exercise.QuestionsTotal(), 3); // below the minimum of the questions option
    EXPECT_EQ(exercise.QuestionsOption(), 20);
    EXPECT_TRUE(exercise.Mistakes().empty());
    EXPECT_EQ(exercise.Asked(), TAdjectivesDone(12, false));

    // Out of mot1, mot4 and mot8 the value 2 takes mot8. The next 0 gives mot4 and not mot1: after
    // a draw, the remaining entries no longer stand in list order.
    script->Queue = {2, 0, 0};
    // Drops the twelve ranges of the exercise before, so that only the 3, 2 and 1 of the review
    // are compared.
    script->Ranges.clear();
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    EXPECT_EQ(exercise.QuestionLabel(), "Question 1 / 3");
    const std::string first = exercise.ShownMS();
    Answer(exercise, kAll);
    const std::vector<std::string> rest = RunReview(exercise, {"mot4"});
    EXPECT_EQ(first, "mot8");
    EXPECT_EQ(rest, (std::vector<std::string>{"mot4", "mot1"}));
    EXPECT_EQ(script->Ranges, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    EXPECT_EQ(exercise.Score().Success, "67%");
    // The review keeps its own mistakes: mot4 was wrong in two forms before, but only the
    // masculine plural was wrong this time.
    EXPECT_EQ(exercise.Mistakes(), (TMistakes{{4, {false, true, false}}}));

    // A review of the review, then one without a mistake leaves nothing to review.
    ASSERT_TRUE(exercise.ReviewAvailable());
    ASSERT_TRUE(exercise.NewReview());
    EXPECT_EQ(exercise.QuestionsTotal(), 1);
    EXPECT_EQ(RunReview(exercise, {}), std::vector<std::string>{"mot4"});
    EXPECT_FALSE(exercise.ReviewAvailable());
    // A refused review changes nothing: the finished one stays as it was, with its single
    // question.
    EXPECT_FALSE(exercise.NewReview());
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    EXPECT_EQ(exercise.QuestionNo(), 1);
    EXPECT_EQ(exercise.QuestionsOption(), 20);
}

TEST(Review, NouveauMidwayKeepsTheMistakesSoFarUntilTheNextExerciseAsksSomething) {
    TExercise exercise = Started(Regulars(25), Seeded(21));
    std::vector<std::string> wrong;
    for (int q = 0; q < 5; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        if (q == 4) {
            break; // abandoned with its answer awaited: not a mistake
        }
        if (q % 2 == 1) {
            wrong.push_back(exercise.ShownMS());
        }
        // Of the four questions answered, the second and the fourth are wrong, so two words are
        // left to review.
        Answer(exercise, kAll, q % 2 == 1 ? kFsWrong : kNone);
    }
    // The fifth question is still waiting for its answer, so the exercise counts as under way
    // although it already has mistakes.
    EXPECT_FALSE(exercise.ReviewAvailable());

    exercise.NewExercise();
    EXPECT_TRUE(exercise.ReviewAvailable());
    exercise.NewExercise(); // an exercise that asked nothing replaces nothing
    EXPECT_TRUE(exercise.ReviewAvailable());

    ASSERT_TRUE(exercise.NewReview());
    EXPECT_EQ(exercise.QuestionsTotal(), 2);
    std::vector<std::string> shown = RunReview(exercise, {});
    // The order of the review depends on the generator, so both lists are sorted before they are
    // compared.
    std::sort(shown.begin(), shown.end());
    std::sort(wrong.begin(), wrong.end());
    EXPECT_EQ(shown, wrong);

    // Once the next exercise has asked something, only its own answers count.
    exercise.NewExercise();
    EXPECT_FALSE(exercise.ReviewAvailable()); // the review had no mistake
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    Answer(exercise, kAll, kFsWrong);
    exercise.NewExercise();
    EXPECT_TRUE(exercise.ReviewAvailable());
    // A right answer is enough here: with its first question the new exercise drops the mistake of
    // the one before, and it adds none of its own.
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    Answer(exercise, kAll);
    exercise.NewExercise();
    EXPECT_FALSE(exercise.ReviewAvailable());
    EXPECT_FALSE(exercise.NewReview());
    // The refused review must leave the exercise just prepared with its 20 questions, not cut it
    // to zero.
    EXPECT_EQ(exercise.QuestionsTotal(), 20);

    // A new list forgets the mistakes made on the old one.
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    Answer(exercise, kAll, kFsWrong);
    exercise.NewExercise();
    ASSERT_TRUE(exercise.ReviewAvailable());
    // Mistakes are kept as indexes into the list, so they would point to other words, or past the
    // end, once the list is replaced.
    exercise.SetList(Regulars(3));
    EXPECT_FALSE(exercise.ReviewAvailable());
    EXPECT_TRUE(exercise.Mistakes().empty());
}

TEST(Review, KeepsTheOptionsInForceButNotTheExclusionNorTheNumberOfQuestions) {
    TExercise exercise = Started(Mixed(), Seeded(22));
    constexpr TTicked kMpOnly{false, true, false};
    std::set<std::string> wrong;
    for (int q = 0; q < 10; ++q) {
        // The option asks for 20, so all ten entries come up and the three words below are certain
        // to be among them.
        ASSERT_EQ(exercise.NewQuestion(kMpOnly), TQuestionResult::Drawn);
        const std::string ms = exercise.ShownMS();
        // Two regular entries and one irregular one are answered wrongly.
        const bool isWrong = ms == "mot0" || ms == "mot2" || ms == "mot5";
        if (isWrong) {
            wrong.insert(ms);
        }
        Answer(exercise, kMpOnly, {false, isWrong, false});
    }
    // Both options are changed after the exercise and before the review, to show that the review
    // neither follows nor alters them.
    exercise.SetExcludeRegularOption(true);
    exercise.SetQuestionsFromText("15");
    const int32_t option = exercise.QuestionsOption();

    ASSERT_TRUE(exercise.NewReview());
    EXPECT_FALSE(exercise.ExcludeRegular());
    // All three wrong words are asked, although mot0 and mot2 are regular and the option now
    // excludes such entries.
    EXPECT_EQ(exercise.QuestionsTotal(), 3);
    std::set<std::string> shown;
    for (int q = 0; q < 3; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kMpOnly), TQuestionResult::Drawn);
        EXPECT_EQ(exercise.ActiveField(), "MP");
        shown.insert(exercise.ShownMS());
        // Only the ticked ending is judged, as in any exercise.
        const TEvaluation evaluation = exercise.Evaluate(kMpOnly, {"", exercise.AnswerMP(), ""});
        EXPECT_TRUE(evaluation.Right);
        EXPECT_EQ(evaluation.Ended, q == 2);
    }
    EXPECT_EQ(shown, wrong);
    EXPECT_EQ(exercise.QuestionsOption(), option);
    EXPECT_TRUE(exercise.ExcludeRegularOption());

    // "Nouveau" keeps its meaning: the whole list, under the options in force.
    exercise.NewExercise();
    EXPECT_TRUE(exercise.ExcludeRegular());
    // The exclusion chosen before the review takes effect now and leaves the four irregular
    // entries.
    EXPECT_EQ(exercise.QuestionsTotal(), 4);
    shown.clear();
    for (int q = 0; q < 4; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        shown.insert(exercise.ShownMS());
        Answer(exercise, kAll);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"mot1", "mot4", "mot5", "mot8"}));
}

TEST(Random, TickSeededGeneratorStaysInRange) {
    TRandom random = TickSeededRandom();
    // Used in turn with the original below, so that the range is checked for a copied generator
    // too.
    TRandom copy = random;
    // With n at 1 the only value allowed is 0; the large n checks the bounds over a wide range.
    for (int32_t n : {1, 2, 7, 1000000}) {
        for (int k = 0; k < 200; ++k) {
            const int32_t value = k % 2 == 0 ? random(n) : copy(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

} // namespace
} // namespace flexalia
