// SPDX-License-Identifier: GPL-3.0-or-later
// "Expliquer la réponse": when its menu item can be chosen, and the window it opens, read and
// left by the keyboard, with its way into the grammar help.

#include <QAccessible>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

#include "tst_adjcommon.h"
#include "ui/explain.h"
#include "ui/help.h"

#include "modal.h"

// Takes the main window through asking, answering and judging a word, then reads the modal
// explanation of the judged answer. Each test builds its own TWindowFixture, reaches the
// explanation through QApplication::activeModalWidget() and has to close it again, since cleanup()
// fails a test that leaves a modal window behind. One test follows a wrong answer, with the state
// of the menu item and the way into the help window; the other follows a right answer.
class TestExplain : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    void itemFollowsTheCycleAndOpensTheExplanation() {
        TWindowFixture f;
        // The name has no folder, so the copy goes to the directory that is current once the
        // fixture is built; the section button pressed further down needs this text.
        QVERIFY(
            QFile::copy(QStringLiteral(FLEXALIA_SHARE "/help1.txt"), QStringLiteral("help1.txt")));
        TfHelp help;
        // The program finds its help window through this global pointer. The window is a local
        // object here, so the pointer is cleared at the end of the test, before the object goes.
        fHelp = &help;
        QVERIFY(f.Open());
        QAction* item = f.Item("mHelpExplain");
        QCOMPARE(item->text(), QStringLiteral("Expliquer la réponse"));

        // Greyed until an evaluation, and again from the next question on.
        QVERIFY(!item->isEnabled());
        f.ClickQuestion(); // "grand", the first word of the list
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("grand"));
        QVERIFY(!item->isEnabled());
        f.AnswerRight();
        // Typed after AnswerRight(), so one right form gives way to the same word with a space too
        // many: the feminine singular is judged wrong while both plurals stay right.
        f.Type("edAdjFS", QStringLiteral("grande "));
        // The same button asks and judges in turn: the click before put the question, this one
        // judges the answer, and the next one will ask again.
        f.ClickQuestion();
        QVERIFY(item->isEnabled());
        const QString eval = f.Eval();
        // The evaluation gives the right form only, so the stray space cannot be seen in it; the
        // explanation has to bring it out.
        QCOMPARE(eval, QStringLiteral("Faux! Réponse correcte:\n  fém. sg.  = grande"));

        // trigger() comes back with the window still open, so the test can go on in a straight
        // line and needs no ModalAnswerer.
        item->trigger();
        QPointer<TfExplain> window = qobject_cast<TfExplain*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Explication de la réponse"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(face->role(), QAccessible::Dialog);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Explication de la réponse"));

        auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("edExplain"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->accessibleName(), QStringLiteral("texte de l’explication"));
        QCOMPARE(QApplication::focusWidget(), text);
        // The brackets mark where the two forms differ. The typed form has a space between them,
        // the right form has nothing there, so its pair is empty.
        QCOMPARE(text->toPlainText(),
                 QStringLiteral(
                     "Adjectif : grand\n"
                     "\n"
                     "Féminin singulier : réponse fausse\n"
                     "  Votre réponse  : grande[ ]\n"
                     "  Forme correcte : grande[]\n"
                     "  Erreur : seulement les espaces (un espace est de trop ou manque).\n"
                     "  Différences : «   » (un espace) en trop.\n"
                     "  Règle : grand → grande : on ajoute un « e » au masculin pour former "
                     "le féminin.\n"
                     "  Voir : Aide grammaire, section 1.1.\n"
                     "\n"
                     "Masculin pluriel : réponse juste\n"
                     "  Règle : grand → grands : on ajoute un « s » au masculin singulier pour "
                     "former le pluriel.\n"
                     "  Voir : Aide grammaire, section 2.1.\n"
                     "\n"
                     "Féminin pluriel : réponse juste\n"
                     "  Règle : grand → grandes : le féminin pluriel est le féminin singulier "
                     "suivi d’un « s ».\n"
                     "  Voir : Aide grammaire, section 3."));
        // The text can be gone through and selected by the keyboard.
        QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
        // Shift+End selects from the cursor to the end of its line, so this also proves that the
        // cursor starts at the top of the text.
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Adjectif : grand"));

        // A button a section, and the grammar help opened at it.
        QStringList captions;
        for (const char* name : {"btSection1", "btSection2", "btSection3"}) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
            if (!button->isHidden())
                captions << button->text();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Aide grammaire 1.1 : féminin singulier"),
                                        QStringLiteral("Aide grammaire 2.1 : masculin pluriel"),
                                        QStringLiteral("Aide grammaire 3 : féminin pluriel")}));
        auto* second = window->findChild<QPushButton*>(QStringLiteral("btSection2"));
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Space);
        QVERIFY(help.isVisible());
        auto* helpText = help.findChild<QPlainTextEdit*>(QStringLiteral("edHelp"));
        QVERIFY(helpText->textCursor().block().text().startsWith(QStringLiteral("2.1 ")));
        // The cursor alone could stand in a line out of view. The line under the top left corner
        // of the text must be the section heading too, so the help was scrolled to it.
        QVERIFY(helpText->cursorForPosition(QPoint(4, 4))
                    .block()
                    .text()
                    .startsWith(QStringLiteral("2.1 ")));

        // Escape closes it, and nothing of the main window changed.
        window->activateWindow();
        // The key goes to the text, which has the focus in real use; the read-only editor has to
        // let it through to the window.
        QTest::keyClick(text, Qt::Key_Escape);
        // The QPointer turns null when the window is deleted, not merely hidden. The deletion may
        // wait for the event loop, hence the repeated check.
        QTRY_VERIFY(window.isNull());
        QCOMPARE(f.Eval(), eval);
        QCOMPARE(f.Edit("edAdjFS")->text(), QStringLiteral("grande "));

        // What was judged is explained, not what the fields hold since; F2 opens it too.
        f.Window->activateWindow();
        // Qt matches a shortcut only in the active window, so F2 would do nothing before the main
        // window is active again.
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        f.Type("edAdjFS", QStringLiteral("grande"));
        QTest::keyClick(f.Edit("edAdjFS"), Qt::Key_F2);
        window = qobject_cast<TfExplain*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        QVERIFY(window->findChild<QPlainTextEdit*>(QStringLiteral("edExplain"))
                    ->toPlainText()
                    .contains(QStringLiteral("grande[ ]")));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btClose")),
                          Qt::LeftButton);
        QTRY_VERIFY(window.isNull());

        f.ClickQuestion();
        QVERIFY(!item->isEnabled());
        f.AnswerRight();
        f.ClickQuestion();
        QVERIFY(item->isEnabled());
        // A new exercise greys the item at once, without a further question being asked.
        f.Item("mExerciseNew")->trigger();
        QVERIFY(!item->isEnabled());
        help.hide();
        fHelp = nullptr;
    }

    // A right answer gets its rules alone.
    void rightAnswerShowsTheRulesAlone() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        f.AnswerRight();
        f.ClickQuestion();
        QCOMPARE(f.Eval(), QStringLiteral("Réponse correcte"));
        f.Item("mHelpExplain")->trigger();
        QPointer<TfExplain> window = qobject_cast<TfExplain*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        const QString text =
            window->findChild<QPlainTextEdit*>(QStringLiteral("edExplain"))->toPlainText();
        QVERIFY(!text.contains(QStringLiteral("Votre réponse")));
        QCOMPARE(text.count(QStringLiteral("réponse juste")), 3);
        // One rule for each of the three forms, each starting from the masculine singular.
        QCOMPARE(text.count(QStringLiteral("  Règle : grand → ")), 3);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(TestExplain)
#include "tst_explain.moc"
