// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen: its layout, the exercise driven by clicks and typing, the menu's
// check marks and the number-of-questions box.

#include <QAccessible>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "modal.h"
#include "tst_adjcommon.h"
#include "ui/errorreport.h"
#include "ui/help.h"

// The offscreen platform leaves a closed menu the active window, where an X server hands
// activation back to the window.
void Reactivate(const TWindowFixture& f) {
    // Application-wide focus and shortcuts need an active window: while none is active,
    // QApplication::focusWidget() is null whichever control has the window's own focus. Tests that
    // go on typing after a menu has closed therefore call this first.
    QApplication::setActiveWindow(f.Window.get());
    // A failed QCOMPARE returns from this helper only. The test is marked as failed, but its
    // caller runs on.
    QCOMPARE(QApplication::activeWindow(), f.Window.get());
}

// Qt Test runs each private slot as a test of its own, and the tests build a new TWindowFixture
// each, so no answer or option passes from one to the next. Most of them drive one button,
// btQuestion, whose caption tells the step: "Commencer" before the first question, "Réponse" while
// an answer is awaited, "Question" once it is judged. One click thus asks and the next judges.
// Dialogs on the way are answered by a ModalAnswerer, which must exist, with its expectations
// queued, before the action that opens them.
class TestAdj : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name after every test function and after every data row,
    // failed ones included, so a dialog left open is reported against the test that left it.
    void cleanup() {
        // No dialog or stray window may outlive a test.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void opensInTheStateOfAFreshExercise() {
        TWindowFixture f;
        QVERIFY(f.Open());
        TfAdj* w = f.Window.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("Lumitrame"));
        QCOMPARE(w->pos(), QPoint(137, 80));
        // The size is that of the central widget, so the menu bar's height, which depends on style
        // and font, does not enter into it.
        QCOMPARE(w->centralWidget()->size(), QSize(815, 374));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        f.CheckReadyToStart();
        // The checks inside CheckReadyToStart() can only return from that helper. Without this
        // test the function would go on after a failure and bury the first message under others.
        if (QTest::currentTestFailed())
            return;
        for (const char* name : {"edAdjMS", "edAdjFS", "edAdjMP", "edAdjFP", "edQuestions",
                                 "edCorrect", "edFalse", "edSuccess"})
            QVERIFY2(f.Edit(name)->isEnabled(), name);
        // Other tests rest on these two starting values: the captions read "/ 20" until another
        // number is chosen, and an exercise of 10 or 15 questions fits within the 25 adjectives.
        QCOMPARE(w->Exercise().QuestionsOption(), 20);
        QCOMPARE(w->Exercise().AdjCount(), 25);

        // The space bar on the focused button asks the first question.
        QTest::keyClick(f.Button("btQuestion"), Qt::Key_Space);
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 20"));
        // The label grows with its caption instead of cutting it.
        QVERIFY(f.Get<QLabel>("laQuestion")->width() >=
                f.Get<QLabel>("laQuestion")->sizeHint().width());
        // The fixture's first adjective is always "grand", which is why other tests can spell out
        // expected answers such as "grands" and "grandes" for question 1.
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("grand"));
        QCOMPARE(f.Caption(), QStringLiteral("Réponse"));
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFS"));
    }

    // The _data suffix ties this function to the test of the same name below, which runs once for
    // each row added here and fetches the columns by the names given to addColumn.
    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        struct Row {
            const char* name;
            int x, y, w, h;
        };
        // Positions and sizes are relative to the control's parent, in pixels. For labels the
        // width is a lower bound, for everything else, StaticText1 included, it is exact.
        const Row rows[] = {
            {"StaticText1", 179, 8, 456, 37}, {"laQuestion", 10, 56, 73, 23},
            {"Label1", 10, 100, 69, 23},      {"edAdjMS", 88, 96, 207, 31},
            {"Label2", 320, 100, 66, 23},     {"edAdjFS", 396, 96, 207, 31},
            {"Label3", 10, 140, 66, 23},      {"edAdjMP", 88, 136, 207, 31},
            {"Label4", 320, 140, 59, 23},     {"edAdjFP", 396, 136, 207, 31},
            {"Label5", 664, 56, 83, 23},      {"Label6", 664, 100, 76, 23},
            {"Label7", 664, 136, 56, 23},     {"Label8", 664, 172, 34, 23},
            {"Label9", 664, 209, 62, 23},     {"edQuestions", 752, 96, 56, 31},
            {"edCorrect", 752, 132, 56, 31},  {"edFalse", 752, 168, 56, 31},
            {"edSuccess", 752, 205, 56, 31},  {"btAcirc", 10, 205, 40, 31},
            {"btEaigu", 79, 205, 40, 31},     {"btEgrave", 148, 205, 40, 31},
            {"btEcirc", 217, 205, 40, 31},    {"btEtrema", 286, 205, 40, 31},
            {"btIcirc", 355, 205, 40, 31},    {"btItrema", 424, 205, 40, 31},
            {"btUcirc", 493, 205, 40, 31},    {"btCcedil", 563, 208, 40, 31},
            {"edEval", 10, 264, 593, 104},    {"btQuestion", 688, 337, 120, 31},
        };
        // The control's name serves both as the row's name, which a failure report shows, and as
        // the value by which the test finds the widget.
        for (const Row& row : rows)
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << QRect(row.x, row.y, row.w, row.h);
    }
    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TWindowFixture f;
        QVERIFY(f.Open());
        auto* control = f.Window->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        // The cast gives null for edits, buttons and the memo, which sends them to the exact
        // comparison. StaticText1 is a label too, but is held to its full 456 x 37 rectangle
        // because its text is centred in it.
        if (auto* label = qobject_cast<QLabel*>(control); label && name != "StaticText1") {
            // Labels are sized to their caption: never narrower than laid out, never cut.
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->height(), geometry.height());
            // Two lower bounds hold together. For laQuestion the width must be at least 73, and
            // also at least what the current caption needs in the font in use, which varies with
            // the fonts installed.
            QVERIFY(label->width() >= geometry.width());
            QVERIFY(label->width() >= label->sizeHint().width());
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        // Enlarging the window moves nothing.
        f.Window->resize(1100, 600);
        // Layout work may be posted to the event queue rather than done within resize(), so the
        // queue is emptied first. Otherwise a control that moves with the window could still be
        // read at its old place.
        QCoreApplication::processEvents();
        QCOMPARE(control->pos(), geometry.topLeft());
    }

    void fontsFlagsAndNamesFollowTheLayout() {
        TWindowFixture f;
        QVERIFY(f.Open());
        // pixelSize() returns -1 for a font whose size was set in points, so this checks the unit
        // as well as the number.
        QCOMPARE(f.Edit("edAdjFS")->font().pixelSize(), 17);
        QCOMPARE(f.Get<QLabel>("Label7")->font().pixelSize(), 17);
        QCOMPARE(f.Button("btEaigu")->font().pixelSize(), 17);
        for (const char* name : {"mExercise", "mOptions", "mOptionsQType", "mHelp"})
            QCOMPARE(f.Get<QMenu>(name)->font().pixelSize(), 17);
        const QFont title = f.Get<QLabel>("StaticText1")->font();
        QCOMPARE(title.pixelSize(), 22);
        QVERIFY(title.bold());
        QCOMPARE(f.Get<QLabel>("StaticText1")->text(),
                 QStringLiteral("Les terminaisons de l\u2019adjectif."));
        QVERIFY(f.Get<QLabel>("StaticText1")->alignment() & Qt::AlignHCenter);
        for (const char* name : {"laQuestion", "Label5"}) {
            QVERIFY2(f.Get<QLabel>(name)->font().underline(), name);
            QCOMPARE(f.Get<QLabel>(name)->font().pixelSize(), 17);
        }
        QVERIFY(!f.Get<QLabel>("Label1")->font().underline());
        auto* memo = f.Get<QPlainTextEdit>("edEval");
        QCOMPARE(memo->font().pixelSize(), 17);
        // QFontInfo describes the font that was really matched on this system, while the QFont
        // only holds what was asked for. A missing fixed-pitch family would show up only here.
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
        QVERIFY(memo->isReadOnly());
        // Being read-only must not keep the learner from selecting the evaluation to copy it.
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
        // With both scroll bars off, a line wider than the memo can be read in full only because
        // it wraps at the widget's width.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        QVERIFY(f.Edit("edAdjMS")->isReadOnly());
        for (const char* name : {"edQuestions", "edCorrect", "edFalse", "edSuccess"}) {
            QVERIFY2(f.Edit(name)->isReadOnly(), name);
            QVERIFY2(f.Edit(name)->alignment() & Qt::AlignRight, name);
        }
        for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"})
            QVERIFY2(!f.Edit(name)->isReadOnly(), name);
        QVERIFY(!f.Button("btQuestion")->isDefault());
        QVERIFY(!f.Button("btQuestion")->autoDefault());

        // A screen reader names each edit and the memo by what they hold, in words, and each
        // accent by its letter.
        const std::pair<const char*, const char*> named[] = {
            {"edAdjMS", "masculin singulier"},
            {"edAdjFS", "féminin singulier"},
            {"edAdjMP", "masculin pluriel"},
            {"edAdjFP", "féminin pluriel"},
            {"edQuestions", "questions posées"},
            {"edCorrect", "réponses correctes"},
            {"edFalse", "réponses fausses"},
            {"edSuccess", "réussite"},
            {"edEval", "évaluation"},
            {"btAcirc", "a accent circonflexe"},
            {"btEaigu", "e accent aigu"},
            {"btEgrave", "e accent grave"},
            {"btEcirc", "e accent circonflexe"},
            {"btEtrema", "e tréma"},
            {"btIcirc", "i accent circonflexe"},
            {"btItrema", "i tréma"},
            {"btUcirc", "u accent circonflexe"},
            {"btCcedil", "c cédille"},
        };
        // The expected names hold accented letters in UTF-8, hence fromUtf8 rather than the
        // Latin-1 conversion used elsewhere for plain ASCII names.
        for (const auto& [name, accessible] : named) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(f.Window->findChild<QWidget*>(name));
            QVERIFY2(face != nullptr, name);
            QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(accessible));
        }
        // The desktop's keys for a new document, quitting and help, F2 beside F1 for the
        // explanation, and no other shortcut; no accelerator letter or hint anywhere.
        const QHash<QString, QKeySequence> shortcuts = {
            {QStringLiteral("mExerciseNew"), QKeySequence(Qt::CTRL | Qt::Key_N)},
            {QStringLiteral("mExerciseExit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {QStringLiteral("mHelpExplain"), QKeySequence(Qt::Key_F2)},
            {QStringLiteral("mHelpHelp"), QKeySequence(Qt::Key_F1)},
        };
        for (QAction* action : f.Window->findChildren<QAction*>()) {
            // value() gives an empty key sequence for a name that is not in the hash. The one
            // comparison thus checks the four listed shortcuts and also that every other action,
            // the unnamed ones included, has none.
            QCOMPARE(action->shortcut(), shortcuts.value(action->objectName()));
            QVERIFY2(!action->text().contains('&'), qPrintable(action->objectName()));
        }
        for (QWidget* control : f.Window->findChildren<QWidget*>())
            QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
    }

    void menuHoldsEveryItemInOrder() {
        TWindowFixture f;
        QVERIFY(f.Open());
        // The texts are taken in the order of the menu's actions and compared as whole lists, so a
        // missing, added or moved item fails. A separator would count as well, as an empty string.
        auto titles = [](const QList<QAction*>& actions) {
            QStringList list;
            for (QAction* action : actions)
                list << action->text();
            return list;
        };
        QMenuBar* bar = f.Window->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("mMenu"));
        QCOMPARE(titles(bar->actions()), (QStringList{"Exercice", "Options", "Aide"}));
        QCOMPARE(titles(f.Get<QMenu>("mExercise")->actions()),
                 (QStringList{"Nouveau", "Revoir les erreurs", "Quitter"}));
        QCOMPARE(titles(f.Get<QMenu>("mOptions")->actions()),
                 (QStringList{"Nombre de questions ...", "Terminaisons à trouver",
                              "Exclure adjectifs réguliers"}));
        QCOMPARE(titles(f.Get<QMenu>("mOptionsQType")->actions()),
                 (QStringList{"féminin singulier", "masculin pluriel", "féminin pluriel"}));
        QCOMPARE(titles(f.Get<QMenu>("mHelp")->actions()),
                 (QStringList{"Expliquer la réponse", "Aide grammaire", "Aide programme",
                              "Info programme"}));
    }

    // F10 opens the first menu with its first item active, and the arrow keys reach every item
    // that can be chosen, submenus included; Escape closes the menus and leaves the bar, with
    // the focus back on the control that had it.
    void menuBarByKeyboardAlone() {
        TWindowFixture f;
        QVERIFY(f.Open());
        QMenuBar* bar = f.Window->menuBar();
        QWidget* before = QApplication::focusWidget();
        QCOMPARE(before, f.Get<QWidget>("btQuestion"));
        // The active popup is asked for anew at each call, since nearly every key below opens or
        // closes a menu. The result is null when no popup is open.
        auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
        // An item that opens a submenu is named by that submenu, which gives "mOptionsQType" its
        // place in the list below. The menu must have an active item: activeAction() is used
        // without a test for null.
        auto name = [](QMenu* menu) {
            QAction* item = menu->activeAction();
            return item->menu() != nullptr ? item->menu()->objectName() : item->objectName();
        };
        QTest::keyClick(before, Qt::Key_F10);
        QVERIFY(popup() != nullptr);
        QCOMPARE(popup(), f.Get<QMenu>("mExercise"));
        QCOMPARE(name(popup()), QStringLiteral("mExerciseNew"));
        // The focus rests on the bar meanwhile, which Qt reports to no screen reader.
        QCOMPARE(QApplication::focusWidget(), bar);

        // Down through each menu round to its first item, into each submenu with Right and
        // out with Left, then Right to the next menu. No menu here holds ten items.
        QStringList reached;
        // Starts from the active item and notes each item before moving Down, until the first
        // comes round again. In "mExercise" it notes mExerciseNew, then mExerciseExit, and the
        // second Down is back at mExerciseNew. The callback runs before Down, while the noted item
        // is still the active one, so that it can open that item's submenu.
        auto walk = [&](QMenu* menu, auto&& atItem) {
            const QString first = name(menu);
            for (int step = 0; step < 10; ++step) {
                reached << name(menu);
                atItem(menu);
                QTest::keyClick(menu, Qt::Key_Down);
                if (name(menu) == first)
                    return;
            }
            // Ten steps without coming round mean that the active item is stuck or the cycle never
            // closes. The bound turns an endless loop into a failure.
            QFAIL(qPrintable("Down never comes back round in " + menu->objectName()));
        };
        for (int title = 0; title < bar->actions().size(); ++title) {
            // Fetched in each round, because the Right at the end of the previous round has closed
            // one menu and opened its neighbour.
            QMenu* menu = popup();
            walk(menu, [&](QMenu* at) {
                if (at->activeAction()->menu() == nullptr)
                    return;
                QTest::keyClick(at, Qt::Key_Right);
                QCOMPARE(popup(), at->activeAction()->menu());
                // The submenu's items are noted right after the item that opens it. None of them
                // has a submenu in turn, so the callback does nothing.
                walk(popup(), [](QMenu*) {});
                // Left must close the submenu alone and leave its parent open with the same item
                // active, or the outer walk could not go on from there.
                QTest::keyClick(popup(), Qt::Key_Left);
                QCOMPARE(popup(), at);
            });
            // The walk has ended on the menu's first item, which has no submenu, so Right moves
            // along the bar instead of opening something. Three of these, one for each title, lead
            // from "mExercise" through "mOptions" and "mHelp" and round to "mExercise" again.
            QTest::keyClick(menu, Qt::Key_Right);
        }
        QCOMPARE(popup(), f.Get<QMenu>("mExercise"));
        // What is disabled until an answer is judged or missed is left out, as Qt does.
        QCOMPARE(reached,
                 (QStringList{"mExerciseNew", "mExerciseExit", "mOptionsQuestions", "mOptionsQType",
                              "mOptionsQTypeFS", "mOptionsQTypeMP", "mOptionsQTypeFP",
                              "mOptionsRegExclude", "mHelpGrammar", "mHelpHelp", "mHelpAbout"}));

        QTest::keyClick(popup(), Qt::Key_Escape);
        QVERIFY(popup() == nullptr);
        QVERIFY(bar->activeAction() == nullptr);
        // Handed back once the bar has taken the menu's closing in.
        QTRY_COMPARE(f.Window->focusWidget(), before);

        // An item chosen by key closes the menus too, and the focus goes back to the field.
        f.ClickQuestion();
        QCOMPARE(f.Window->focusWidget(), f.Edit("edAdjFS"));
        Reactivate(f);
        QTest::keyClick(f.Edit("edAdjFS"), Qt::Key_F10);
        QVERIFY(popup() != nullptr);
        QTest::keyClick(popup(), Qt::Key_Right);
        // Right has opened "mOptions" with its first item active, so a single Up wraps round to
        // the last one, mOptionsRegExclude.
        QTest::keyClick(popup(), Qt::Key_Up);
        QCOMPARE(name(popup()), QStringLiteral("mOptionsRegExclude"));
        QTest::keyClick(popup(), Qt::Key_Return);
        QVERIFY(popup() == nullptr);
        QVERIFY(f.Item("mOptionsRegExclude")->isChecked());
        QTRY_COMPARE(f.Window->focusWidget(), f.Edit("edAdjFS"));
    }

    void tabCyclesThroughTheEnabledAnswerStopsOnly() {
        TWindowFixture f;
        QVERIFY(f.Open());
        // Each key goes to the control that has the focus at that moment, and the name noted is
        // that of the control the focus moved to. From btQuestion, four steps must therefore end
        // on btQuestion again. An accent button, the memo or a read-only edit in the cycle would
        // appear in the list.
        auto tabs = [](int count, Qt::Key key = Qt::Key_Tab) {
            QStringList visited;
            for (int i = 0; i < count; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                visited << QApplication::focusWidget()->objectName();
            }
            return visited;
        };
        QCOMPARE(tabs(4), (QStringList{"edAdjFS", "edAdjMP", "edAdjFP", "btQuestion"}));
        QCOMPARE(tabs(4, Qt::Key_Backtab),
                 (QStringList{"edAdjFP", "edAdjMP", "edAdjFS", "btQuestion"}));

        // A question without the masculine plural leaves edAdjMP out of the cycle.
        f.Item("mOptionsQTypeMP")->trigger();
        f.ClickQuestion();
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjFS"));
        // The focus is now on edAdjFS rather than on the button, so three steps make the full
        // round.
        QCOMPARE(tabs(3), (QStringList{"edAdjFP", "btQuestion", "edAdjFS"}));
    }

    void wholeExerciseByClicksAndTyping() {
        TWindowFixture f;
        QVERIFY(f.Open());
        {
            // The block ends this answerer before the loop below creates its own. Two alive at
            // once would both poll for the same dialog, and the one with no expectation left would
            // reject it.
            ModalAnswerer answers;
            answers.Expect("OK", QStringLiteral("10"));
            f.Item("mOptionsQuestions")->trigger();
            // The box runs its own event loop inside trigger(), so it has been answered and closed
            // by the time the call returns and can be checked at once.
            QCOMPARE(answers.Seen().size(), 1);
        }
        // The number just chosen does not touch the exercise in progress, so a new one is needed
        // for the captions to read "/ 10".
        f.Item("mExerciseNew")->trigger();
        for (int question = 1; question <= 10; ++question) {
            f.ClickQuestion();
            QCOMPARE(f.Get<QLabel>("laQuestion")->text(),
                     QStringLiteral("Question %1 / 10").arg(question));
            QCOMPARE(f.Caption(), QStringLiteral("Réponse"));
            QVERIFY(f.Eval().isEmpty());
            // Every third answer has a wrong feminine singular.
            f.AnswerRight();
            // Questions 3, 6 and 9 go wrong, and 10 is right again: 7 correct, 3 false and a rate
            // of 70%. The wrong word is typed after AnswerRight() so that it is what stands in the
            // field when the answer is judged.
            if (question % 3 == 0)
                f.Type("edAdjFS", QStringLiteral("faux"));
            // Questions 1 to 9 queue no expectation, so a message that came too early would be
            // rejected and recorded in Unexpected() instead of hanging the test.
            ModalAnswerer answers;
            bool enabledDuringEnd = false;
            QString captionDuringEnd;
            if (question == 10)
                answers.Expect("OK", std::nullopt, [&](QWidget*) {
                    // These are read while the end message is open, because the state changes
                    // afterwards: the button is still enabled here and is disabled once the
                    // message is gone. The values are kept and checked outside, where a failed
                    // check ends the test itself and not just this lambda.
                    enabledDuringEnd = f.Button("btQuestion")->isEnabled();
                    captionDuringEnd = f.Caption();
                });
            f.ClickQuestion();
            QVERIFY(answers.Unexpected().isEmpty());
            QCOMPARE(f.Caption(), QStringLiteral("Question"));
            if (question == 10) {
                QCOMPARE(answers.Seen().size(), 1);
                QCOMPARE(answers.Seen()[0].Title, QStringLiteral("Flexalia français"));
                QCOMPARE(answers.Seen()[0].Text, QStringLiteral("Fin de l'exercice."));
                QCOMPARE(answers.Seen()[0].Icon, QMessageBox::Information);
                QVERIFY(enabledDuringEnd);
                QCOMPARE(captionDuringEnd, QStringLiteral("Question"));
            }
        }
        QCOMPARE(f.Edit("edQuestions")->text(), QStringLiteral("10"));
        QCOMPARE(f.Edit("edCorrect")->text(), QStringLiteral("7"));
        QCOMPARE(f.Edit("edFalse")->text(), QStringLiteral("3"));
        QCOMPARE(f.Edit("edSuccess")->text(), QStringLiteral("70%"));
        QCOMPARE(f.Base("edSuccess"), kLime);
        QVERIFY(!f.Button("btQuestion")->isEnabled());
        // The accent buttons stay idle: disabling the button did not push the focus into an
        // answer edit.
        QVERIFY(f.Window->Exercise().ActiveField().empty());

        f.Item("mExerciseNew")->trigger();
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QVERIFY(f.Button("btQuestion")->isEnabled());
        // The new exercise starts from the button, as at start-up: Space asks at once.
        QCOMPARE(f.Window->focusWidget(), f.Button("btQuestion"));
        QVERIFY(f.Edit("edSuccess")->text().isEmpty());
        QCOMPARE(f.Base("edSuccess"), TWindowFixture::DefaultBase());
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
    }

    void onlyTheMasculinePluralAsked() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.Item("mOptionsQTypeFS")->trigger();
        f.Item("mOptionsQTypeFP")->trigger();
        QVERIFY(!f.Item("mOptionsQTypeFS")->isChecked());
        f.ClickQuestion();
        QVERIFY(!f.Edit("edAdjFS")->isEnabled());
        QVERIFY(!f.Edit("edAdjFP")->isEnabled());
        QVERIFY(f.Edit("edAdjMP")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjMP"));
        // The active field is known by its ending, "MP", not by the name of its edit. It is the
        // empty string when no answer edit is active.
        QCOMPARE(f.Window->Exercise().ActiveField(), std::string("MP"));
        // The masculine singular is given as the plural, so the one form asked is wrong. The
        // evaluation then lists that form alone, and the two edits that were not asked keep their
        // colour.
        QTest::keyClicks(f.Edit("edAdjMP"), QStringLiteral("grand"));
        f.ClickQuestion();
        QCOMPARE(f.Eval(), QStringLiteral("Faux! Réponse correcte:\n  masc. pl. = grands"));
        QCOMPARE(f.Base("edAdjMP"), kRed);
        QCOMPARE(f.Base("edAdjFS"), TWindowFixture::DefaultBase());
        QCOMPARE(f.Base("edAdjFP"), TWindowFixture::DefaultBase());
    }

    void noEndingTickedRefusesTheQuestion() {
        TWindowFixture f;
        QVERIFY(f.Open());
        // The menu lets the last tick go without a word. The refusal comes only when a question is
        // asked, and it leaves the question number at 0 and the caption unchanged.
        for (const char* name : {"mOptionsQTypeFS", "mOptionsQTypeMP", "mOptionsQTypeFP"})
            f.Item(name)->trigger();
        ModalAnswerer answers;
        answers.Expect("OK");
        f.ClickQuestion();
        QCOMPARE(answers.Seen().size(), 1);
        QCOMPARE(answers.Seen()[0].Title, QStringLiteral("Sélection invalide"));
        QCOMPARE(answers.Seen()[0].Text,
                 QStringLiteral("Il faut choisir au moins une terminaison à trouver!"));
        QCOMPARE(answers.Seen()[0].Icon, QMessageBox::Critical);
        QCOMPARE(answers.Seen()[0].Buttons, QList<QString>{"OK"});
        QCOMPARE(f.Window->Exercise().QuestionNo(), 0);
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
    }

    void aWrongFemininePluralTurnsOnlyItsEditRed() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        f.AnswerRight();
        // Only the field typed after AnswerRight() is in error, so exactly one line of correction
        // and one red edit are expected. The answer is compared as typed, without trimming.
        f.Type("edAdjFP", QStringLiteral("grandes ")); // a trailing blank is wrong
        f.ClickQuestion();
        QCOMPARE(f.Eval(), QStringLiteral("Faux! Réponse correcte:\n  fém. pl.  = grandes"));
        QCOMPARE(f.Base("edAdjFP"), kRed);
        QCOMPARE(f.Base("edAdjFS"), TWindowFixture::DefaultBase());
        QCOMPARE(f.Base("edAdjMP"), TWindowFixture::DefaultBase());
        QCOMPARE(f.Edit("edFalse")->text(), QStringLiteral("1"));
        // One question, none right: 0 of 1 gives "0%", not an empty field.
        QCOMPARE(f.Edit("edSuccess")->text(), QStringLiteral("0%"));
        // The next question clears the red.
        f.ClickQuestion();
        QCOMPARE(f.Base("edAdjFP"), TWindowFixture::DefaultBase());
        QVERIFY(f.Edit("edAdjFP")->text().isEmpty());
    }

    void successRateTakesItsColour() {
        TWindowFixture f;
        QVERIFY(f.Open());
        struct Step {
            bool right;
            const char* rate;
            QColor colour;
        };
        // The rate covers all questions judged so far: 1 of 1 is 100%, 1 of 2 is 50%, and 1 of 3
        // is 33%, the fraction being dropped. Each step falls in a different colour band.
        const Step steps[] = {{true, "100%", kLime}, {false, "50%", kYellow}, {false, "33%", kRed}};
        for (const Step& step : steps) {
            f.ClickQuestion();
            f.AnswerRight();
            if (!step.right)
                f.Type("edAdjMP", QStringLiteral("Grands"));
            f.ClickQuestion();
            QCOMPARE(f.Edit("edSuccess")->text(), QString::fromLatin1(step.rate));
            QCOMPARE(f.Base("edSuccess"), step.colour);
        }
        // The evaluation holds the third question only, whose adjective is "noir": nothing of the
        // second question's correction is left in it.
        QCOMPARE(f.Eval(), QStringLiteral("Faux! Réponse correcte:\n  masc. pl. = noirs"));
    }

    void endingMarksHoldStillWhileAnAnswerIsAwaited() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        // Triggering a checkable item flips its mark, so the window has to put it back while an
        // answer is awaited. Otherwise the menu would show an ending as left out that is still
        // being judged.
        f.Item("mOptionsQTypeFS")->trigger();
        QVERIFY(f.Item("mOptionsQTypeFS")->isChecked());
        f.AnswerRight();
        f.ClickQuestion();
        QCOMPARE(f.Eval(), QStringLiteral("Réponse correcte"));
        // The same trigger takes effect now that the answer is judged, and the next question
        // leaves edAdjFS out and starts in edAdjMP.
        f.Item("mOptionsQTypeFS")->trigger();
        QVERIFY(!f.Item("mOptionsQTypeFS")->isChecked());
        f.ClickQuestion();
        QVERIFY(!f.Edit("edAdjFS")->isEnabled());
        QVERIFY(f.Edit("edAdjFS")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.Edit("edAdjMP"));

        // The exclusion of regular adjectives may change at any time and waits for the next
        // exercise.
        f.Item("mOptionsRegExclude")->trigger();
        QVERIFY(f.Item("mOptionsRegExclude")->isChecked());
        // ExcludeRegularOption() is what the menu shows, ExcludeRegular() what the running
        // exercise was started with. They differ from the moment of the change until mExerciseNew
        // copies the one to the other.
        QVERIFY(f.Window->Exercise().ExcludeRegularOption());
        QVERIFY(!f.Window->Exercise().ExcludeRegular());
        f.Item("mExerciseNew")->trigger();
        f.ClickQuestion();
        // Nothing here changed the number from 20, yet the exercise has 3 questions: with the
        // regular adjectives left out, that is all there is to ask.
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 3"));
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("heureux"));
    }

    void newExerciseAbandonsTheQuestion() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.Item("mOptionsQTypeMP")->trigger();
        f.ClickQuestion();
        f.Type("edAdjFS", QStringLiteral("x"));
        f.ClickQuestion();
        QCOMPARE(f.Base("edAdjFS"), kRed);
        // A new exercise empties the edits but leaves their colours to the next question.
        f.Item("mExerciseNew")->trigger();
        QVERIFY(f.Edit("edAdjFS")->text().isEmpty());
        QCOMPARE(f.Base("edAdjFS"), kRed);

        // The first click asks question 1, the second judges its empty answer and the third asks
        // question 2. The exercise is thus abandoned with one question judged and another still
        // awaiting its answer.
        f.ClickQuestion();
        f.ClickQuestion();
        f.ClickQuestion();
        QCOMPARE(f.Caption(), QStringLiteral("Réponse"));
        f.Type("edAdjFS", QStringLiteral("y"));
        f.Item("mExerciseNew")->trigger();
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QCOMPARE(f.Window->Exercise().QuestionNo(), 0);
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
        QVERIFY(f.Edit("edAdjMS")->text().isEmpty());
        QVERIFY(f.Edit("edAdjFS")->text().isEmpty());
        QVERIFY(f.Edit("edQuestions")->text().isEmpty());
        QVERIFY(f.Eval().isEmpty());
        // Enabled states stay as the question left them.
        QVERIFY(!f.Edit("edAdjMP")->isEnabled());
        QVERIFY(f.Edit("edAdjFS")->isEnabled());
    }

    void numberOfQuestionsBox() {
        TWindowFixture f;
        QVERIFY(f.Open());
        ModalAnswerer answers;
        answers.Expect("OK", QStringLiteral("15"));
        f.Item("mOptionsQuestions")->trigger();
        QCOMPARE(answers.Seen().size(), 1);
        QVERIFY(answers.Seen()[0].IsInputDialog);
        QCOMPARE(answers.Seen()[0].Title, QStringLiteral("Flexalia français."));
        QCOMPARE(answers.Seen()[0].Label, QStringLiteral("Nombre de questions"));
        QCOMPARE(answers.Seen()[0].InitialText, QStringLiteral("20"));
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 15);

        // A screen reader hears the bounds with the text box.
        QString description;
        // The inspection runs before OK is pressed, since the edit and its description are at hand
        // only while the box is open. The 3 lies below the lower bound and is raised to 10 rather
        // than refused.
        answers.Expect("OK", QStringLiteral("3"), [&](QWidget* dialog) {
            description = dialog->findChild<QLineEdit*>()->accessibleDescription();
        });
        f.Item("mOptionsQuestions")->trigger();
        QCOMPARE(description, QStringLiteral("entre 10 et 25"));
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 10);
        // Back to 15, a value that differs from the 20 the box opens with, the 12 typed next and
        // the bound 10. Whichever of these were taken over by mistake, the check for 15 below
        // would show it.
        answers.Expect("OK", QStringLiteral("15"));
        f.Item("mOptionsQuestions")->trigger();

        // The box opens on the current exercise's number; Cancel and the close box keep the
        // option, and so does an empty text.
        answers.Expect("Cancel", QStringLiteral("12"));
        f.Item("mOptionsQuestions")->trigger();
        answers.Expect("<Close>", QStringLiteral("12"));
        f.Item("mOptionsQuestions")->trigger();
        // An empty QString is still an input and clears the box. Leaving the argument out would
        // press OK on the 20 already there.
        answers.Expect("OK", QString());
        f.Item("mOptionsQuestions")->trigger();
        QCOMPARE(answers.Seen().size(), 6);
        // Index 3 is the box answered with Cancel, after those answered with 15, 3 and 15. The
        // option stood at 15 by then, but the exercise in progress still had 20.
        QCOMPARE(answers.Seen()[3].InitialText, QStringLiteral("20"));
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 15);

        // Letters go to the error report; after OK the option is as it was.
        answers.Expect("OK", QStringLiteral("<b>douze</b>"));
        // Both answers are queued before the one trigger, because it returns only after the input
        // box and the error report that follows it are closed. They become the seventh and eighth
        // dialogs seen.
        answers.Expect("OK");
        f.Item("mOptionsQuestions")->trigger();
        QCOMPARE(answers.Seen().size(), 8);
        const auto& report = answers.Seen()[7];
        QCOMPARE(report.Title, ApplicationTitle());
        QCOMPARE(report.Icon, QMessageBox::Critical);
        QCOMPARE(report.Text, QStringLiteral("\"<b>douze</b>\" is an invalid integer.\r\n\r\n"
                                             "Press OK to ignore and risk data corruption.\r\n"
                                             "Press Abort to kill the program."));
        // The typed text is quoted in the report. Under the default automatic format its tags
        // could be taken for markup, and the learner would not see what was really typed.
        QCOMPARE(report.TextFormat, Qt::PlainText);
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 15);
        QVERIFY(answers.Unexpected().isEmpty());

        // The new number waits for the next exercise.
        f.ClickQuestion();
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 20"));
        f.Item("mExerciseNew")->trigger();
        f.ClickQuestion();
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 15"));
    }

    // The last answer's end message, then the learner's next step: the menu "Exercice" opens
    // on "Revoir les erreurs" (on "Nouveau" after an exercise without mistakes), which Return
    // chooses; the review starts from the action button.
    void theEndMessageLeadsToTheNextStep() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.StartExerciseOf(10);
        auto* menu = f.Get<QMenu>("mExercise");
        for (int question = 1; question <= 10; ++question) {
            f.ClickQuestion();
            f.AnswerRight();
            // Question 4 is the only mistake, so mExerciseReview is available at the end and the
            // review below counts "1 / 1".
            if (question == 4)
                f.Type("edAdjFP", QStringLiteral("faux"));
            ModalAnswerer answers;
            bool menuDuringEnd = false;
            if (question == 10)
                answers.Expect("OK", std::nullopt,
                               [&](QWidget*) { menuDuringEnd = menu->isVisible(); });
            f.ClickQuestion();
            QVERIFY(answers.AllAnswered());
            QVERIFY(!menuDuringEnd);
        }
        QVERIFY(!f.Button("btQuestion")->isEnabled());
        // The menu need not be open yet when the click returns, so the check is repeated while
        // events are processed, until it holds or times out.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), f.Item("mExerciseReview"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        Reactivate(f);
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QTRY_COMPARE(QApplication::focusWidget(), f.Button("btQuestion"));
        QTest::keyClick(f.Button("btQuestion"), Qt::Key_Space);
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 1"));

        // Right this time: the end leads to a new exercise, and Escape leaves the menu.
        f.AnswerRight();
        // The review has a single question, so judging it already ends the exercise and brings up
        // the end message.
        ModalAnswerer answers;
        answers.Expect("OK");
        f.ClickQuestion();
        QVERIFY(answers.AllAnswered());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), f.Item("mExerciseNew"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        // Escape closes the menu without choosing anything, so the exercise stays ended and the
        // button stays disabled until another one is started.
        QVERIFY(!f.Button("btQuestion")->isEnabled());
    }

    // Ctrl+N from an answer field starts the new exercise from the action button, as the menu
    // item does: the next Space asks its first question, and types no blank.
    void newExerciseByItsShortcutFromAField() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* fs = f.Edit("edAdjFS");
        QTest::keyClicks(fs, QStringLiteral("gr"));
        QTest::keyClick(fs, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QCOMPARE(QApplication::focusWidget(), f.Button("btQuestion"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 1 / 20"));
        QCOMPARE(QApplication::focusWidget(), fs);
        // Empty means two things here: the "gr" of the abandoned answer is gone, and the Space
        // went to the button and not into the field.
        QVERIFY(fs->text().isEmpty());
    }

    // An answer field starts each question, exercise and review with no undo history: Ctrl+Z
    // brings back nothing of the previous answer.
    void aNewQuestionsFieldsRememberNoAnswer() {
        TWindowFixture f;
        QVERIFY(f.Open());
        // The fields are empty before Ctrl+Z as well as after it, so only a leftover undo step can
        // bring text back. A failed check leaves just this lambda, and the text passed in tells
        // which of the three situations it was.
        const auto undoLeavesEveryFieldEmpty = [&f](const char* when) {
            for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"}) {
                QLineEdit* edit = f.Edit(name);
                edit->setFocus(Qt::TabFocusReason);
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                QVERIFY2(edit->text().isEmpty(), (QByteArray(when) + " " + name).constData());
            }
        };
        // Needs a question that awaits its answer: the click at the end judges it, and the caption
        // confirms that it did not ask one instead.
        const auto answerWrongly = [&f] {
            for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"})
                f.Type(name, QStringLiteral("faux"));
            f.ClickQuestion();
            QCOMPARE(f.Caption(), QStringLiteral("Question"));
        };
        f.ClickQuestion();
        answerWrongly();
        f.ClickQuestion();
        undoLeavesEveryFieldEmpty("a new question");
        answerWrongly();
        f.Item("mExerciseNew")->trigger();
        undoLeavesEveryFieldEmpty("a new exercise");
        f.Item("mExerciseNew")->trigger();
        f.ClickQuestion();
        answerWrongly();
        f.Item("mExerciseNew")->trigger();
        // The mistakes outlast their exercise: the review can still be chosen after mExerciseNew
        // has started another one.
        QVERIFY(f.Item("mExerciseReview")->isEnabled());
        f.Item("mExerciseReview")->trigger();
        undoLeavesEveryFieldEmpty("a review");
    }

    void helpItemsReachTheHelpWindow() {
        TWindowFixture f({QStringLiteral("adjectifs.txt"), QStringLiteral("help1.txt")});
        QVERIFY(f.Open());
        // The menu items show the help window through this global pointer, so the test has to
        // create the window first, and at the end delete it and reset the pointer, or a later use
        // would reach a destroyed window.
        fHelp = new TfHelp;
        f.Item("mHelpGrammar")->trigger();
        QVERIFY(fHelp->isVisible());
        // help2.txt is not in the folder: the error report, and the program goes on.
        ModalAnswerer answers;
        answers.Expect("OK");
        f.Item("mHelpHelp")->trigger();
        QCOMPARE(answers.Seen().size(), 1);
        // The report's lines are separated by "\r\n". Section 0 is the first of them, which names
        // the file; the advice after it is left out of the comparison.
        QCOMPARE(answers.Seen()[0].Text.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("Unable to open file \"help2.txt\"."));
        answers.Expect("OK");
        f.Item("mHelpAbout")->trigger();
        QCOMPARE(answers.Seen().size(), 2);
        QVERIFY(answers.Seen()[1].IsMessageBox);
        QVERIFY(answers.Unexpected().isEmpty());
        delete fHelp;
        fHelp = nullptr;
    }
};

// Defines main() with a QApplication, which widgets need, and runs the slots in the order of their
// declaration. The include that follows is needed because a Q_OBJECT class defined in a .cpp file
// has its generated code compiled in the same file.
QTEST_MAIN(TestAdj)
#include "tst_adj.moc"
