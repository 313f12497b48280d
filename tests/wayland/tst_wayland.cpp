// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a native Wayland client, run by on_weston.sh on a headless compositor:
// it shows, a question is drawn and answered, the verdict reaches the accessibility bridge,
// and Quitter closes it. The compositor has no keyboard or pointer, so the test drives the
// widgets directly rather than through the seat.

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "tst_adjcommon.h"
#include "ui/desktop.h"

namespace {

QObject* gMemo = nullptr;
QString gMemoText;

void RecordMemoText(QAccessibleEvent* event) {
    if (event->object() != gMemo)
        return;
    if (event->type() == QAccessible::TextInserted)
        gMemoText += static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    else if (event->type() == QAccessible::TextUpdated)
        gMemoText += static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Natively, not through XWayland: on_weston.sh leaves no X display to fall back on.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        SetUpDesktop();
    }

    void showsDrawsAQuestionAndQuits() {
        TWindowFixture f;
        f.Window = std::make_unique<TfAdj>([](int32_t) { return 0; });
        f.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
        QWindow* window = f.Window->windowHandle();
        QVERIFY(window != nullptr && window->handle() != nullptr);
        QCOMPARE(f.Window->centralWidget()->size(), QSize(815, 374));
        QVERIFY(!window->icon().isNull());

        f.ClickQuestion();
        QCOMPARE(f.Edit("edAdjMS")->text(), QStringLiteral("grand"));
        QCOMPARE(f.Caption(), QStringLiteral("Réponse"));
        f.Edit("edAdjFS")->setText(QStringLiteral("grande"));
        f.Edit("edAdjMP")->setText(QStringLiteral("grands"));
        f.Edit("edAdjFP")->setText(QStringLiteral("grande"));
        f.ClickQuestion();
        QCOMPARE(f.Eval(), QStringLiteral("Faux! Réponse correcte:\n  fém. pl.  = grandes"));

        f.Item("mExerciseExit")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !f.Window->isVisible(); }));
    }

    // Qt reports nothing to a screen reader unless one is listening, so this needs the
    // session of screen_reader_session.sh; elsewhere it is skipped.
    void theVerdictReachesTheScreenReader() {
        TWindowFixture f;
        f.Window = std::make_unique<TfAdj>([](int32_t) { return 0; });
        f.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
        // The bridge goes live once the accessibility bus has answered.
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
            if (qEnvironmentVariableIsSet("FLEXALIA_SCREEN_READER_BUS"))
                QFAIL("the accessibility bus is on, but Qt's bridge did not go live");
            QSKIP("no accessibility bus is listening (run under screen_reader_session.sh)");
        }
        gMemo = f.Get<QPlainTextEdit>("edEval");
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler(RecordMemoText);

        f.ClickQuestion();
        // Typed without keys: Qt's Wayland input context needs a seat to take them from.
        const flexalia::TForms forms = f.Expected();
        f.Edit("edAdjFS")->setText(QString::fromStdString(forms.FS));
        f.Edit("edAdjMP")->setText(QString::fromStdString(forms.MP));
        f.Edit("edAdjFP")->setText(QString::fromStdString(forms.FP));
        gMemoText.clear();
        f.ClickQuestion();
        const QString right = gMemoText;
        f.ClickQuestion();
        f.Edit("edAdjFS")->setText(QStringLiteral("x"));
        gMemoText.clear();
        f.ClickQuestion();
        const QString wrong = gMemoText;

        QAccessible::installUpdateHandler(previous);
        gMemo = nullptr;
        QVERIFY2(right.contains(QStringLiteral("Réponse correcte")), qPrintable(right));
        QVERIFY2(wrong.contains(QStringLiteral("Faux! Réponse correcte:")), qPrintable(wrong));
        QAccessibleInterface* memo =
            QAccessible::queryAccessibleInterface(f.Get<QWidget>("edEval"));
        QCOMPARE(memo->text(QAccessible::Name), QStringLiteral("évaluation"));
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
