// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "error.h"
#include "exercise/exercise.h"

namespace flexalia {
namespace {

// Passed both when a question is drawn and when it is evaluated, so that the two calls agree on
// which forms are asked for.
constexpr TTicked kAll{true, true, true};

// Returns an exercise already begun, with the start options in force. The list goes in before the
// options and the options before NewExercise, which fixes the number of questions.
TExercise Started(int entries) {
    TAdjectives list;
    for (int i = 0; i < entries; ++i) {
        // The index keeps the words distinct, and '-' twice makes every entry regular.
        list.push_back({"mot" + std::to_string(i), '-', '-'});
    }
    // A random source that always gives 0 makes the draws the same on each run.
    TExercise exercise([](int32_t) { return int32_t{0}; });
    exercise.SetList(std::move(list));
    exercise.SetStartOptions();
    exercise.NewExercise();
    return exercise;
}

struct TBoundCase {
    int Entries;
    const char* Text;
    // The option as stored, which can differ from the total of the exercise under way.
    int32_t Stored;
};

// The two bounds exclude each other. A number below 10 becomes 10 and is not compared with the
// list any more, so "3" with 7 entries stores 10, while "12" and even "10" store 7. Numbers too
// big for 32 bits are bounded by their sign, not refused.
TEST(QuestionsOption, BoundsApplyTheMinimumFirstThenTheListSize) {
    const TBoundCase cases[] = {
        {30, "5", 10},
        {30, "0", 10},
        {30, "-3", 10},
        {30, "-0", 10},
        {30, "15", 15},
        {30, "10", 10},
        {30, "30", 30},
        {30, "31", 30},
        {30, "+12", 12},
        {30, " \t 25", 25},
        {30, "0012", 12},
        {30, "2147483647", 30},
        {30, "99999999999", 30},
        {30, "-99999999999", 10},
        {30, "123456789012345678901234567890", 30},
        {7, "3", 10},
        {7, "12", 7},
        {7, "10", 7},
    };
    for (const TBoundCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Text + "\" with " + std::to_string(c.Entries));
        TExercise exercise = Started(c.Entries);
        exercise.SetQuestionsFromText(c.Text);
        EXPECT_EQ(exercise.QuestionsOption(), c.Stored);
    }
}

// Blanks and tabs may precede a number, but nothing may follow it, and one sign at most must touch
// the first digit.
TEST(QuestionsOption, TextThatIsNoNumberThrowsAndChangesNothing) {
    const char* texts[] = {"abc", "12 ", "0x1F", "  ", "+",    "-",   "+-3",
                           "1 2", "12a", "1e3",  "١٢", "\n12", "1.5", "- 3"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TExercise exercise = Started(30);
        // Differs from the start value 20, so a fall back to the default would be noticed too.
        exercise.SetQuestionsFromText("15");
        try {
            exercise.SetQuestionsFromText(text);
            ADD_FAILURE() << "accepted";
        } catch (const TError& error) {
            // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string(text).
            EXPECT_EQ(std::string(error.what()),
                      std::string("\"").append(text) + "\" is an invalid integer");
        }
        EXPECT_EQ(exercise.QuestionsOption(), 15);
    }
}

// Unlike a text of blanks, which throws, an empty one is ignored; 20 is the start option.
TEST(QuestionsOption, EmptyTextChangesNothing) {
    TExercise exercise = Started(30);
    exercise.SetQuestionsFromText("");
    EXPECT_EQ(exercise.QuestionsOption(), 20);
}

TEST(QuestionsOption, ANewNumberWaitsForTheNextExerciseAndTheBoxShowsTheCurrentOne) {
    TExercise exercise = Started(40);
    ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
    exercise.SetQuestionsFromText("30");
    EXPECT_EQ(exercise.QuestionsOption(), 30);
    EXPECT_EQ(exercise.QuestionsTotal(), 20);
    EXPECT_EQ(exercise.QuestionLabel(), "Question 1 / 20");
    // Showing the box again offers the current exercise's number; dismissing it without
    // confirming must leave the chosen 30 in place.
    EXPECT_EQ(exercise.QuestionsBoxText(), "20");
    EXPECT_EQ(exercise.QuestionsOption(), 30);

    // Settles the open question before the next exercise begins, which then takes over the 30.
    exercise.Evaluate(kAll, {exercise.AnswerFS(), exercise.AnswerMP(), exercise.AnswerFP()});
    exercise.NewExercise();
    EXPECT_EQ(exercise.QuestionsTotal(), 30);
    EXPECT_EQ(exercise.QuestionsBoxText(), "30");
}

TEST(QuestionsOption, TheExclusionCapStillLowersTheChosenNumber) {
    TAdjectives list;
    for (int i = 0; i < 30; ++i) {
        // Entries 0 to 11 get an 'R', so 12 of the 30 are left once regular ones are excluded,
        // fewer than the 25 asked for.
        list.push_back({"mot" + std::to_string(i), i < 12 ? 'R' : '-', '-'});
    }
    TExercise exercise([](int32_t) { return int32_t{0}; });
    exercise.SetList(std::move(list));
    exercise.SetStartOptions();
    exercise.SetQuestionsFromText("25");
    exercise.SetExcludeRegularOption(true);
    exercise.NewExercise();
    EXPECT_EQ(exercise.QuestionsOption(), 25);
    EXPECT_EQ(exercise.QuestionsTotal(), 12);
    EXPECT_EQ(exercise.QuestionsBoxText(), "12");
}

TEST(EndingToggle, RefusedOnlyWhileAnAnswerIsAwaited) {
    TExercise exercise = Started(10);
    exercise.SetQuestionsFromText("10");
    // Started has already begun an exercise, so the 10 set above counts only from this new one.
    exercise.NewExercise();
    EXPECT_TRUE(exercise.EndingToggleAllowed());
    for (int q = 1; q <= 10; ++q) {
        ASSERT_EQ(exercise.NewQuestion(kAll), TQuestionResult::Drawn);
        EXPECT_FALSE(exercise.EndingToggleAllowed());
        // Empty answers will do: being evaluated is what ends the wait, not being right.
        exercise.Evaluate(kAll, {});
        EXPECT_TRUE(exercise.EndingToggleAllowed());
    }
    // The tenth evaluation ends the cycle without a further call.
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
}

} // namespace
} // namespace flexalia
