// SPDX-License-Identifier: GPL-3.0-or-later
// The accent buttons and the answer edit they write to.

#include <QMenu>
#include <QTest>

#include "modal.h"
#include "tst_adjcommon.h"

class TestAdjAccents : public QObject {
    Q_OBJECT

    static void Click(const TWindowFixture& f, const char* button) {
        QTest::mouseClick(f.Button(button), Qt::LeftButton);
    }
    // A click just inside the right end of an edit puts the caret after the last letter.
    static void ClickAtEnd(QLineEdit* edit) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    }

private slots:
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    void eachButtonAppendsItsOwnLetter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("btAcirc") << "btAcirc" << 0x00E2;
        QTest::newRow("btEaigu") << "btEaigu" << 0x00E9;
        QTest::newRow("btEgrave") << "btEgrave" << 0x00E8;
        QTest::newRow("btEcirc") << "btEcirc" << 0x00EA;
        QTest::newRow("btEtrema") << "btEtrema" << 0x00EB;
        QTest::newRow("btIcirc") << "btIcirc" << 0x00EE;
        QTest::newRow("btItrema") << "btItrema" << 0x00EF;
        QTest::newRow("btUcirc") << "btUcirc" << 0x00FB;
        QTest::newRow("btCcedil") << "btCcedil" << 0x00E7;
    }
    void eachButtonAppendsItsOwnLetter() {
        QFETCH(QString, button);
        QFETCH(int, codePoint);
        TWindowFixture f;
        QVERIFY(f.Open());
        const QString letter(QChar(static_cast<char16_t>(codePoint)));
        QCOMPARE(f.Button(button.toLatin1().constData())->text(), letter);
        f.ClickQuestion();
        Click(f, button.toLatin1().constData());
        Click(f, button.toLatin1().constData());
        // One precomposed code point per click: two bytes of UTF-8 each.
        QCOMPARE(f.Edit("edAdjFS")->text(), letter + letter);
        QCOMPARE(f.Edit("edAdjFS")->text().toUtf8().size(), 4);
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFS"));
    }

    void theLetterSelectsTheWholeTextAndAClickEndsIt() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* fs = f.Edit("edAdjFS");
        QCOMPARE(QApplication::focusWidget(), fs);
        QTest::keyClicks(fs, QStringLiteral("fi"));
        Click(f, "btEgrave");
        QCOMPARE(fs->text(), QStringLiteral("fiè"));
        QCOMPARE(QApplication::focusWidget(), fs);
        QCOMPARE(fs->selectedText(), QStringLiteral("fiè"));
        QCOMPARE(fs->cursorPosition(), 3);
        // A key typed now replaces the whole text...
        QTest::keyClicks(fs, QStringLiteral("r"));
        QCOMPARE(fs->text(), QStringLiteral("r"));

        // ...while a click after the è ends the selection and typing goes on there.
        fs->clear();
        QTest::keyClicks(fs, QStringLiteral("fi"));
        Click(f, "btEgrave");
        ClickAtEnd(fs);
        QVERIFY(!fs->hasSelectedText());
        QTest::keyClicks(fs, QStringLiteral("re"));
        QCOMPARE(fs->text(), QStringLiteral("fière"));
    }

    void theLetterGoesToTheEndWhateverTheCaretOrSelection() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* fs = f.Edit("edAdjFS");
        QTest::keyClicks(fs, QStringLiteral("abcd"));
        fs->setCursorPosition(1);
        Click(f, "btEaigu");
        QCOMPARE(fs->text(), QStringLiteral("abcdé"));
        fs->setSelection(1, 2);
        Click(f, "btEcirc");
        QCOMPARE(fs->text(), QStringLiteral("abcdéê"));
    }

    void theLastAnswerEditEnteredKeepsTheLetters() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* fp = f.Edit("edAdjFP");
        QTest::mouseClick(fp, Qt::LeftButton);
        QCOMPARE(f.Window->Exercise().ActiveField(), std::string("FP"));
        // A read-only edit takes the focus, but not the letters.
        QTest::mouseClick(f.Edit("edAdjMS"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjMS"));
        Click(f, "btCcedil");
        QCOMPARE(fp->text(), QStringLiteral("ç"));
        QCOMPARE(QApplication::focusWidget(), fp);
        QVERIFY(f.Edit("edAdjFS")->text().isEmpty());
        // Tab into the masculine plural: the letters follow, and its whole text is selected.
        QTest::keyClicks(f.Edit("edAdjMP"), QStringLiteral("m"));
        QTest::keyClick(fp, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjMP"));
        QCOMPARE(f.Edit("edAdjMP")->selectedText(), QStringLiteral("m"));
        Click(f, "btUcirc");
        QCOMPARE(f.Edit("edAdjMP")->text(), QStringLiteral("mû"));
    }

    void nothingIsAppendedAfterAnEvaluationUntilAnEditIsEntered() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QTest::keyClicks(f.Edit("edAdjFS"), QStringLiteral("x"));
        f.ClickQuestion();
        QCOMPARE(f.Caption(), QStringLiteral("Question"));
        Click(f, "btAcirc");
        QCOMPARE(f.Edit("edAdjFS")->text(), QStringLiteral("x"));
        QVERIFY(f.Edit("edAdjMP")->text().isEmpty());
        QVERIFY(f.Edit("edAdjFP")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.Button("btAcirc"));
        // Entering an enabled edit re-arms the buttons, although no answer is awaited.
        QTest::mouseClick(f.Edit("edAdjMP"), Qt::LeftButton);
        Click(f, "btAcirc");
        QCOMPARE(f.Edit("edAdjMP")->text(), QStringLiteral("â"));
    }

    void focusComingBackFromAMenuOrADialogIsNoEntering() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* fs = f.Edit("edAdjFS");
        QTest::keyClicks(fs, QStringLiteral("gr"));
        QCOMPARE(QApplication::focusWidget(), fs);

        // "Nouveau" chosen with the mouse from the menu while the focus is in edAdjFS.
        auto* menu = f.Get<QMenu>("mExercise");
        menu->popup(f.Window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(f.Item("mExerciseNew")).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        // The new exercise starts from the action button, wherever the focus was.
        QCOMPARE(QApplication::focusWidget(), f.Button("btQuestion"));
        QVERIFY(f.Window->Exercise().ActiveField().empty());

        // An answer judged by a click that takes no focus leaves the focus in the field and
        // no field entered: the focus handed back below must not enter it either.
        f.Button("btQuestion")->click();
        QCOMPARE(QApplication::focusWidget(), fs);
        QTest::keyClicks(fs, QStringLiteral("gr"));
        f.Button("btQuestion")->click();
        QCOMPARE(f.Caption(), QStringLiteral("Question"));
        QCOMPARE(QApplication::focusWidget(), fs);
        QVERIFY(f.Window->Exercise().ActiveField().empty());
        auto* options = f.Get<QMenu>("mOptions");
        options->popup(f.Window->mapToGlobal(QPoint(60, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QTest::mouseClick(options, Qt::LeftButton, {},
                          options->actionGeometry(f.Item("mOptionsRegExclude")).center());
        QTRY_VERIFY(!options->isVisible());
        QVERIFY(f.Item("mOptionsRegExclude")->isChecked());
        QCOMPARE(QApplication::focusWidget(), fs);
        QVERIFY(f.Window->Exercise().ActiveField().empty());

        // Alt alone puts the focus in the menu bar; Escape gives it back.
        QTest::keyClick(fs, Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), fs);
        QVERIFY(f.Window->Exercise().ActiveField().empty());

        // A dialog opened and cancelled from there gives the focus back the same way.
        {
            ModalAnswerer answers;
            answers.Expect("Cancel");
            f.Item("mOptionsQuestions")->trigger();
            QCOMPARE(answers.Seen().size(), 1);
        }
        // A window manager hands the activation back to the dialog's parent once the dialog
        // is gone; the offscreen platform leaves no window active instead, so the test does
        // what the window manager would.
        f.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        QCOMPARE(QApplication::focusWidget(), fs);
        QVERIFY(f.Window->Exercise().ActiveField().empty());
        Click(f, "btEaigu");
        QCOMPARE(fs->text(), QStringLiteral("gr"));
        QCOMPARE(QApplication::focusWidget(), f.Button("btEaigu"));
    }

    // The end message switches the focused action button off. When the window is activated
    // again (the window manager does so as the message closes, and so does coming back from
    // the help window), Qt looks for a control to focus; an answer edit it picks is not
    // entered by the learner and must not re-arm the accent buttons.
    void theEndOfAnExerciseLeavesTheAccentsIdleWhenTheWindowIsActivatedAgain() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.StartExerciseOf(10);
        for (int question = 1; question <= 10; ++question) {
            f.ClickQuestion();
            ModalAnswerer answers;
            if (question == 10)
                answers.Expect("OK");
            f.ClickQuestion();
            QVERIFY(answers.AllAnswered());
        }
        QVERIFY(!f.Button("btQuestion")->isEnabled());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        QVERIFY(f.Window->Exercise().ActiveField().empty());
        for (const char* edit : {"edAdjFS", "edAdjMP", "edAdjFP"})
            QVERIFY2(QApplication::focusWidget() != f.Edit(edit), edit);
        Click(f, "btEaigu");
        for (const char* edit : {"edAdjFS", "edAdjMP", "edAdjFP"})
            QVERIFY2(!f.Edit(edit)->text().contains(QStringLiteral("é")), edit);

        // Tab still reaches the first answer edit, and entering it re-arms the buttons.
        f.Window->setFocus();
        QTest::keyClick(f.Window.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFS"));
        QCOMPARE(f.Window->Exercise().ActiveField(), std::string("FS"));
    }

    // Assistive technology presses the buttons without activating the window. The focus Qt
    // gives back on a later activation is the window's own, not an entering by the learner.
    void anActivationAfterAnEvaluationMadeInTheBackgroundIsNoEntering() {
        TWindowFixture f;
        QVERIFY(f.Open());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QPushButton* question = f.Button("btQuestion");
        question->click();
        QCOMPARE(f.Window->Exercise().ActiveField(), std::string("FS"));
        f.Edit("edAdjFS")->setText(QStringLiteral("gr"));
        question->click();
        QCOMPARE(f.Caption(), QStringLiteral("Question"));
        QVERIFY(f.Window->Exercise().ActiveField().empty());

        f.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFS"));
        QVERIFY(f.Window->Exercise().ActiveField().empty());
        f.Button("btEaigu")->click();
        QCOMPARE(f.Edit("edAdjFS")->text(), QStringLiteral("gr"));

        // Leaving for another window and coming back changes nothing either; a click into
        // another edit still enters it.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        f.Button("btCcedil")->click();
        QCOMPARE(f.Edit("edAdjFS")->text(), QStringLiteral("gr"));
        QTest::mouseClick(f.Edit("edAdjMP"), Qt::LeftButton);
        f.Button("btCcedil")->click();
        QCOMPARE(f.Edit("edAdjMP")->text(), QStringLiteral("ç"));
    }

    void nothingIsAppendedRightAfterANewExercise() {
        TWindowFixture f;
        QVERIFY(f.Open());
        for (const char* button : {"btAcirc", "btEaigu", "btCcedil"})
            Click(f, button);
        for (const char* edit : {"edAdjFS", "edAdjMP", "edAdjFP"})
            QVERIFY2(f.Edit(edit)->text().isEmpty(), edit);
        QVERIFY(f.Window->Exercise().ActiveField().empty());
    }

    void onlyTheMasculinePluralReceivesLetters() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.Item("mOptionsQTypeFS")->trigger();
        f.Item("mOptionsQTypeFP")->trigger();
        f.ClickQuestion();
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjMP"));
        Click(f, "btItrema");
        QTest::mouseClick(f.Edit("edAdjFS"), Qt::LeftButton); // disabled: no entering
        Click(f, "btItrema");
        QCOMPARE(f.Edit("edAdjMP")->text(), QStringLiteral("ïï"));
        QVERIFY(f.Edit("edAdjFS")->text().isEmpty());
        QVERIFY(f.Edit("edAdjFP")->text().isEmpty());
    }

    void appendCharacterIgnoresATagThatNamesNoEdit() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        for (const char* tag : {"", "fs", "FS ", "XX"})
            AppendCharacter(QString::fromLatin1(tag), QStringLiteral("é"));
        for (const char* edit : {"edAdjFS", "edAdjMP", "edAdjFP"})
            QVERIFY2(f.Edit(edit)->text().isEmpty(), edit);
        AppendCharacter(QStringLiteral("FP"), QStringLiteral("é"));
        QCOMPARE(f.Edit("edAdjFP")->text(), QStringLiteral("é"));
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFP"));
        QCOMPARE(f.Window->Exercise().ActiveField(), std::string("FP"));
    }
};

QTEST_MAIN(TestAdjAccents)
#include "tst_adjaccents.moc"
