// SPDX-License-Identifier: GPL-3.0-or-later
// The review of the wrong answers on screen: when its menu item can be chosen, and a review
// run through that item.

#include <QAccessible>
#include <QMenu>
#include <QTest>

#include "modal.h"
#include "tst_adjcommon.h"

namespace {

// Sets the number of questions through its box and starts a new exercise.
void StartExerciseOf(TWindowFixture& f, int questions) {
    ModalAnswerer answers;
    answers.Expect("OK", QString::number(questions));
    f.Item("mOptionsQuestions")->trigger();
    QCOMPARE(answers.Seen().size(), 1);
    f.Item("mExerciseNew")->trigger();
}

// Asks the next question and answers it, wrongly in the masculine plural when the word shown
// is among `wrong`. The end message, if it comes, is answered and returned.
QString AskAndAnswer(TWindowFixture& f, const QStringList& wrong) {
    f.ClickQuestion();
    f.AnswerRight();
    if (wrong.contains(f.Edit("edAdjMS")->text()))
        f.Type("edAdjMP", QStringLiteral("faux"));
    ModalAnswerer answers;
    answers.Expect("OK");
    f.ClickQuestion();
    return answers.Seen().isEmpty() ? QString() : answers.Seen()[0].Text;
}

} // namespace

class TestAdjReview : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    void itemStandsAfterNouveauWithItsAccessibleName() {
        TWindowFixture f;
        QVERIFY(f.Open());
        QMenu* menu = f.Get<QMenu>("mExercise");
        QCOMPARE(menu->actions().value(1), f.Item("mExerciseReview"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(face != nullptr);
        QCOMPARE(face->child(1)->text(QAccessible::Name), QStringLiteral("Revoir les erreurs"));
        QVERIFY(!f.Item("mExerciseReview")->isEnabled());
    }

    void itemIsEnabledOnlyWhenTheLatestExerciseHoldsAWrongAnswer() {
        TWindowFixture f;
        QVERIFY(f.Open());
        QAction* review = f.Item("mExerciseReview");
        StartExerciseOf(f, 10);
        // The questions come in file order: noir is the third, fort the sixth.
        for (int question = 1; question <= 10; ++question) {
            const QString end = AskAndAnswer(f, {"noir", "fort"});
            QCOMPARE(end.isEmpty(), question < 10);
            QCOMPARE(review->isEnabled(), question == 10);
        }
        // Still there after "Nouveau", until the new exercise asks its first question.
        f.Item("mExerciseNew")->trigger();
        QVERIFY(review->isEnabled());
        f.ClickQuestion();
        QVERIFY(!review->isEnabled());
        // Abandoned with no wrong answer: nothing to review.
        f.Item("mExerciseNew")->trigger();
        QVERIFY(!review->isEnabled());
    }

    void reviewAsksTheWrongWordsAgainThenItsOwnMistakes() {
        TWindowFixture f;
        QVERIFY(f.Open());
        StartExerciseOf(f, 10);
        for (int question = 1; question <= 10; ++question)
            AskAndAnswer(f, {"noir", "fort"});

        f.Item("mExerciseReview")->trigger();
        // The state of a new exercise, as "Nouveau" leaves it.
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
        for (const char* name : {"edAdjMS", "edAdjFS", "edAdjMP", "edAdjFP", "edQuestions",
                                 "edCorrect", "edFalse", "edSuccess"})
            QVERIFY2(f.Edit(name)->text().isEmpty(), name);
        QVERIFY(f.Eval().isEmpty());
        QCOMPARE(f.Base("edSuccess"), TWindowFixture::DefaultBase());
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QVERIFY(f.Button("btQuestion")->isEnabled());
        QVERIFY(f.Item("mExerciseReview")->isEnabled());
        QStringList shown;
        for (int question = 1; question <= 2; ++question) {
            f.ClickQuestion();
            QCOMPARE(f.Get<QLabel>("laQuestion")->text(),
                     QStringLiteral("Question %1 / 2").arg(question));
            QVERIFY(!f.Item("mExerciseReview")->isEnabled());
            shown << f.Edit("edAdjMS")->text();
            f.AnswerRight();
            if (question == 2)
                f.Type("edAdjMP", QStringLiteral("faux"));
            ModalAnswerer answers;
            answers.Expect("OK");
            f.ClickQuestion();
            QCOMPARE(answers.Seen().size(), question == 2 ? 1 : 0);
        }
        QCOMPARE(shown, (QStringList{"noir", "fort"}));
        QCOMPARE(f.Edit("edQuestions")->text(), QStringLiteral("2"));
        QCOMPARE(f.Edit("edFalse")->text(), QStringLiteral("1"));
        QCOMPARE(f.Edit("edSuccess")->text(), QStringLiteral("50%"));
        QCOMPARE(f.Base("edSuccess"), kYellow);
        QCOMPARE(f.Base("edAdjMP"), kRed);
        QVERIFY(!f.Button("btQuestion")->isEnabled());

        // The review of the review asks the one word still wrong; right, it leaves nothing.
        QVERIFY(f.Item("mExerciseReview")->isEnabled());
        f.Item("mExerciseReview")->trigger();
        QVERIFY(f.Button("btQuestion")->isEnabled());
        QCOMPARE(AskAndAnswer(f, {}), QStringLiteral("Fin de l'exercice."));
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 1"));
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("fort"));
        QVERIFY(!f.Item("mExerciseReview")->isEnabled());
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 10);

        // "Nouveau" is a new exercise of the whole list, as ever.
        f.Item("mExerciseNew")->trigger();
        f.ClickQuestion();
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 10"));
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("grand"));
    }
};

QTEST_MAIN(TestAdjReview)
#include "tst_adjreview.moc"
