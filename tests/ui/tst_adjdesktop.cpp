// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a desktop program: readable under a dark theme, safe from Alt and Ctrl
// chords, named for screen readers, Qt's own texts in French, its size, icon and desktop file
// name, and captions that clear their neighbours in the faces actually installed. The whole
// program runs as on a French desktop. (What a screen reader hears as the verdict appears is
// checked on Wayland: the offscreen platform has no accessibility bridge.)

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

#include "modal.h"
#include "tst_adjcommon.h"
#include "ui/desktop.h"
#include "ui/help.h"

namespace {

// Contrast ratio of two colours, from their relative luminances.
double Contrast(const QColor& a, const QColor& b) {
    // Each channel is first taken out of the sRGB curve: the darkest values, up to 0.04045, lie on
    // a straight line, the rest on a power curve. Only the linear values may be weighted and
    // summed.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black and white 1.05 / 0.05 = 21. The text and base of DarkPalette have luminances
    // of about 0.854 and 0.026, which gives 0.904 / 0.076, nearly 12.
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A dark theme as Adwaita-dark or a dark qt6ct palette sets it: light text on dark fields.
QPalette DarkPalette() {
    QPalette dark;
    // Without a colour group, setColor writes the active, inactive and disabled groups alike, so a
    // check in more than one group finds the same theme.
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    return dark;
}

// Strips the mnemonic marks from a menu text, so "&Copier" compares as "Copier". The parameter is
// a copy, and the action's own text stays as it is.
QString PlainText(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The slots run in the order written and share the application's palette, its loaded translations,
// the clipboard and fHelp. A test that changes the palette, the translation or fHelp puts it back
// at its end, because the tests after it build their windows on the same state.
class TestAdjDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Holds only because main sets the locale variables before anything asks for the system
        // locale. If it fails here, Qt Test runs none of the tests, which would otherwise fail one
        // by one for the same reason.
        QCOMPARE(QLocale::system().language(), QLocale::French);
        // What the program does at start-up, before its first window.
        SetUpDesktop();
    }

    // Runs after each test and each data row, so a dialog left open is reported against the row
    // that left it.
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    void colouredEditsKeepTheirTextReadableUnderADarkTheme() {
        const QPalette before = QApplication::palette();
        // The theme is set before the window exists, so its edits are built under it, as in a
        // program started on a dark desktop.
        QApplication::setPalette(DarkPalette());
        TWindowFixture f;
        QVERIFY(f.Open());
        auto checkReadable = [&](const char* name, const QColor& background) {
            // Both groups are read because an edit shows the inactive colours once its window
            // loses the focus. A text colour set for the active group alone would pass the first
            // round and fail the second.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QPalette palette = f.Edit(name)->palette();
                QCOMPARE(palette.color(group, QPalette::Base), background);
                const double contrast = Contrast(palette.color(group, QPalette::Text), background);
                // 4.5 is the least contrast that WCAG level AA accepts for text of normal size.
                QVERIFY2(
                    contrast >= 4.5,
                    qPrintable(
                        QStringLiteral("%1: contrast %2").arg(QLatin1String(name)).arg(contrast)));
            }
        };

        // 1 of 1 right (lime), then 1 of 2 (yellow, with red answers), then 1 of 3 (red).
        f.ClickQuestion();
        // The question button alternates: one click asks, the next judges what the edits hold.
        // Answers must therefore be typed between the two clicks, and the colours checked after
        // the second.
        f.AnswerRight();
        f.ClickQuestion();
        checkReadable("edSuccess", kLime);
        f.ClickQuestion();
        for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"})
            f.Type(name, QStringLiteral("x"));
        f.ClickQuestion();
        checkReadable("edSuccess", kYellow);
        for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"})
            checkReadable(name, kRed);
        f.ClickQuestion();
        // One wrong field makes the whole answer wrong: the success falls from 1 of 2 to 1 of 3,
        // though the other two fields are left alone.
        f.Type("edAdjFS", QStringLiteral("x"));
        f.ClickQuestion();
        checkReadable("edSuccess", kRed);

        // Back to the default colour, an edit takes the theme's text and background again.
        f.ClickQuestion();
        // The click before this asked a new question, which clears the marks of the last one. The
        // two values expected are Base and Text of DarkPalette.
        for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"}) {
            QCOMPARE(f.Edit(name)->palette().color(QPalette::Base), QColor(0x2d, 0x2d, 0x2d));
            QCOMPARE(f.Edit(name)->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xec));
        }
        // The window goes before the palette is changed back, so the change reaches no window of
        // this test.
        f.Window.reset();
        QApplication::setPalette(before);
    }

    void chordsWithAltCtrlOrSuperTypeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // The edits hold "ab" before the key arrives, so a chord that types nothing leaves exactly
        // that.
        const QString none = QStringLiteral("ab");
        // The event carries the letter although Alt is held. An edit that looked only at the text
        // of the event would insert it.
        QTest::addRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier) << "e" << none;
        QTest::addRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "o" << none;
        QTest::addRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << none;
        QTest::addRow("Alt+Shift+E")
            << int(Qt::Key_E) << int(Qt::AltModifier | Qt::ShiftModifier) << "E" << none;
        QTest::addRow("Ctrl+Alt+E")
            << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << "e" << none;
        QTest::addRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << "e" << none;
        QTest::addRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << none;
        // Super, which Qt calls Meta.
        QTest::addRow("Super+E") << int(Qt::Key_E) << int(Qt::MetaModifier) << "e" << none;
        QTest::addRow("Super+Shift+E")
            << int(Qt::Key_E) << int(Qt::MetaModifier | Qt::ShiftModifier) << "E" << none;
        // Controls: plain keys and AltGr, which is not Alt, still type.
        QTest::addRow("e") << int(Qt::Key_E) << int(Qt::NoModifier) << "e"
                           << "abe";
        QTest::addRow("Shift+E") << int(Qt::Key_E) << int(Qt::ShiftModifier) << "E"
                                 << "abE";
        // Key and text differ here: the key is E, the text "€". What must land in the edit is the
        // text.
        QTest::addRow("AltGr+E") << int(Qt::Key_E) << int(Qt::GroupSwitchModifier)
                                 << QStringLiteral("€") << QStringLiteral("ab€");
    }

    void chordsWithAltCtrlOrSuperTypeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, after);
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        for (const char* name : {"edAdjFS", "edAdjMP", "edAdjFP"}) {
            QLineEdit* edit = f.Edit(name);
            f.Type(name, QStringLiteral("ab"));
            // sendKeyEvent takes the text apart from the key, which the rows need for AltGr and
            // for chords that carry a letter. Click sends the press and the release.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text,
                                Qt::KeyboardModifiers(modifiers));
            QCOMPARE(edit->text(), after);
        }
    }

    void editingChordsStillWork() {
        TWindowFixture f;
        QVERIFY(f.Open());
        f.ClickQuestion();
        QLineEdit* edit = f.Edit("edAdjFS");
        f.Type("edAdjFS", QStringLiteral("grande"));
        // The letters travel with the chords as an X server sends them.
        auto chord = [edit](Qt::Key key, const char* text) {
            QTest::sendKeyEvent(QTest::Click, edit, key, QString::fromLatin1(text),
                                Qt::ControlModifier);
        };
        chord(Qt::Key_A, "a");
        QCOMPARE(edit->selectedText(), QStringLiteral("grande"));
        chord(Qt::Key_C, "c");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("grande"));
        // Cuts the selection that Ctrl+A made, since copying leaves it standing. The clipboard
        // holds "grande" again for the paste below.
        chord(Qt::Key_X, "x");
        QCOMPARE(edit->text(), QString());
        chord(Qt::Key_Z, "z");
        QCOMPARE(edit->text(), QStringLiteral("grande"));
        // End drops any selection that the undo brought back. With "grande" still selected, the
        // paste would replace it and the text would not double.
        QTest::keyClick(edit, Qt::Key_End);
        chord(Qt::Key_V, "v");
        QCOMPARE(edit->text(), QStringLiteral("grandegrande"));
        // Ctrl+Backspace deletes back to the start of the word. "grandegrande" has no space, so it
        // is one word and the edit ends up empty.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Backspace, QString(), Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
    }

    void everyControlHasASpokenName() {
        TWindowFixture f({QStringLiteral("adjectifs.txt"), QStringLiteral("help1.txt")});
        QVERIFY(f.Open());
        TfHelp help;
        QPointer<TfHelp> previous = fHelp;
        // The menu handler shows the help window that fHelp points to, so the local one stands in
        // while the item is triggered. The pointer is put back at once, before `help` goes out of
        // scope.
        fHelp = &help;
        f.Item("mHelpGrammar")->trigger();
        fHelp = previous;
        for (QWidget* window :
             {static_cast<QWidget*>(f.Window.get()), static_cast<QWidget*>(&help)}) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // Only what is on screen inside this window counts: hidden controls, nested
                // windows and menus are passed over.
                if (!control->isVisible() || control->isWindow() ||
                    qobject_cast<QMenu*>(control) != nullptr)
                    continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
                // Names are asked of edits, buttons and static texts. Plain containers have other
                // roles and may stay unnamed.
                if (face == nullptr || !(face->role() == QAccessible::EditableText ||
                                         face->role() == QAccessible::PushButton ||
                                         face->role() == QAccessible::StaticText))
                    continue;
                QVERIFY2(!face->text(QAccessible::Name).isEmpty(),
                         qPrintable(control->objectName()));
            }
        }
        QAccessibleInterface* memo =
            QAccessible::queryAccessibleInterface(help.findChild<QWidget*>("edHelp"));
        QCOMPARE(memo->text(QAccessible::Name), QStringLiteral("texte de l’aide"));
    }

    void qtsOwnTextsSpeakFrench() {
        const QString catalogue =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        if (!QFile::exists(catalogue))
            QSKIP(qPrintable(catalogue + QStringLiteral(" is not installed (Debian package "
                                                        "qt6-translations-l10n)")));
        TWindowFixture f;
        QVERIFY(f.Open());
        // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(f.Edit("edAdjFS")->createStandardContextMenu());
        QStringList items;
        // An action's text may end in a tab and its shortcut: "&Annuler\tCtrl+Z" is reduced to
        // "Annuler".
        for (QAction* action : menu->actions())
            items << PlainText(action->text()).section(QLatin1Char('\t'), 0, 0);
        for (const char* french : {"Annuler", "Couper", "Copier", "Coller"})
            QVERIFY2(items.contains(QLatin1String(french)), qPrintable(items.join(u',')));

        // The number box in French; the error report keeps the two names its text gives.
        ModalAnswerer answers;
        // The answers are queued first because trigger() returns only when its dialogs are closed.
        // The first trigger uses one answer, to cancel the number box. The second uses two:
        // "vingt" in the box, then OK in the error report it causes. Seen()[0] is thus the
        // cancelled box and Seen()[2] the report.
        answers.Expect(QStringLiteral("Cancel"));
        answers.Expect(QStringLiteral("OK"), QStringLiteral("vingt"));
        answers.Expect(QStringLiteral("OK"));
        f.Item("mOptionsQuestions")->trigger();
        f.Item("mOptionsQuestions")->trigger();
        QVERIFY(answers.WaitAllAnswered());
        QVERIFY(answers.Unexpected().isEmpty());
        QVERIFY2(answers.Seen()[0].Buttons.contains(QStringLiteral("Annuler")),
                 qPrintable(answers.Seen()[0].Buttons.join(u',')));
        QCOMPARE(answers.Seen()[2].Buttons,
                 (QStringList{QStringLiteral("OK"), QStringLiteral("Abort")}));
    }

    void aMissingCatalogueIsNoError() {
        QVERIFY(!LoadToolkitTranslation(QLocale(QLocale::Volapuk)));
        TWindowFixture f;
        QVERIFY(f.Open());
        std::unique_ptr<QMenu> menu(f.Edit("edAdjFS")->createStandardContextMenu());
        // Undo is the first entry of the menu. Its English source text shows that no French
        // catalogue is in force after the failed load.
        QCOMPARE(PlainText(menu->actions().constFirst()->text()).section(u'\t', 0, 0),
                 QStringLiteral("Undo"));
        // Loads French again for the tests that follow. The load is tried first; only if it fails
        // does the missing file excuse it.
        QVERIFY(LoadToolkitTranslation(QLocale::system()) ||
                !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_fr.qm")));
    }

    void theWindowCannotShrinkBelowItsLayout() {
        TWindowFixture f;
        QVERIFY(f.Open());
        TfAdj* w = f.Window.get();
        const QSize laidOut = w->size();
        QCOMPARE(w->minimumSize(), laidOut);
        w->resize(400, 200);
        // A window system may apply a resize later, so the size is waited for and not read at
        // once.
        QVERIFY(QTest::qWaitFor([&] { return w->size() == laidOut; }));
        QCOMPARE(w->centralWidget()->size(), QSize(815, 374));
        // Taken before the window grows: the extra room must leave the button where the layout put
        // it, neither moved nor stretched.
        const QRect button = f.Button("btQuestion")->geometry();
        w->resize(1000, 600);
        QVERIFY(QTest::qWaitFor([&] { return w->size() == QSize(1000, 600); }));
        QCOMPARE(f.Button("btQuestion")->geometry(), button);
    }

    void theWindowCarriesTheApplicationsIconAndName() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.flexalia.Flexalia"));
        // The desktop entry and the icon are installed under that name.
        QVERIFY(QFile::exists(QStringLiteral(FLEXALIA_SHARE "/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".desktop.in")));
        QVERIFY(QFile::exists(QStringLiteral(FLEXALIA_SHARE "/icons/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".svg")));
        TWindowFixture f;
        QVERIFY(f.Open());
        const QIcon icon = f.Window->windowIcon();
        QVERIFY(!icon.isNull());
        // These sizes must be in the icon itself, not merely be obtainable by scaling another one.
        for (int size : {16, 32, 48, 64})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        // Not a blank square: the picture has some opaque pixels and some transparent ones.
        const QImage image = icon.pixmap(48).toImage();
        // Counts the pixels with full alpha, 255; a half-transparent edge does not count.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(opaque > 0);
    }

    void captionsClearTheirNeighbours() {
        TWindowFixture f;
        QVERIFY(f.Open());
        auto check = [&] {
            const QWidget* area = f.Window->centralWidget();
            for (const QLabel* label : area->findChildren<QLabel*>()) {
                const QString name = label->objectName();
                // The whole caption fits its box, in the face and height of the layout.
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
                // pixelSize() is -1 for a font set in points, so this also proves that the size is
                // fixed in pixels and does not follow the screen's resolution.
                QCOMPARE(label->font().pixelSize(),
                         label == f.Get<QLabel>("StaticText1") ? 22 : 17);
                // A box one pixel wider would still meet no other control: nothing touches.
                const QRect box = label->geometry().adjusted(-1, 0, 1, 0);
                // A label at x 10 and 50 wide covers 10 to 59, and its widened box 9 to 60. A
                // neighbour that starts at 60 fails, one that starts at 61 passes.
                for (const QWidget* other : area->findChildren<QWidget*>()) {
                    // geometry() is relative to the parent, so only direct children of the same
                    // area can be compared.
                    if (other == label || other->parentWidget() != area)
                        continue;
                    QVERIFY2(!box.intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" meets ") + other->objectName()));
                }
            }
        };
        check();
        // A failed check inside the lambda returns from the lambda alone, so the test itself has
        // to stop here.
        if (QTest::currentTestFailed())
            return;
        // With the longest caption the question label takes.
        for (int i = 0; i < 19; ++i) {
            // One click asks and one judges the empty answers, so 19 rounds finish 19 questions.
            // The single click after the loop asks the twentieth without judging it, so no end
            // message opens over the window.
            f.ClickQuestion();
            f.ClickQuestion();
        }
        f.ClickQuestion();
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question 20 / 20"));
        check();
    }
};

int main(int argc, char* argv[]) {
    // As on a French desktop: Qt takes the language of its texts from these.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    // Qt prefers LANGUAGE for the languages of its texts, so a list inherited from the tester's
    // own session would win over LC_ALL.
    qputenv("LANGUAGE", "fr_FR:fr");
    // Built after the variables are set, so whatever reads the system locale from here on finds
    // French.
    QApplication application(argc, argv);
    TestAdjDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_adjdesktop.moc"
