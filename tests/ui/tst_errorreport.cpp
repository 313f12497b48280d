// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide error report with messages of every length: the box and its buttons
// stay readable and on the screen, and the report keeps its text around the message.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "modal.h"
#include "tst_adjcommon.h"
#include "ui/errorreport.h"

namespace {

const QString kInstructions = QStringLiteral(
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Abort to kill the program.");

// The report as it stands on the screen, judged while it is open.
struct TReportLook {
    QString Text;
    bool OnScreen = false;      // the whole box within the screen
    bool ButtonsInside = false; // OK and Abort whole inside the box
    bool NoWordCut = false;     // every word of the text as wide as the label at most
};

TReportLook Look(QWidget* dialog) {
    auto* box = static_cast<QMessageBox*>(dialog);
    TReportLook look;
    look.Text = box->text();
    look.OnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
    look.ButtonsInside = true;
    for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Abort}) {
        QAbstractButton* button = box->button(which);
        look.ButtonsInside =
            look.ButtonsInside && button != nullptr &&
            box->rect().contains(QRect(button->mapTo(box, QPoint()), button->size()));
    }
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    look.NoWordCut = label != nullptr;
    if (label != nullptr) {
        const QFontMetrics metrics(label->font());
        for (const QString& word :
             label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            look.NoWordCut =
                look.NoWordCut && metrics.horizontalAdvance(word) <= label->contentsRect().width();
    }
    return look;
}

TReportLook ShowAndLook(const QString& message) {
    ModalAnswerer answers;
    TReportLook look;
    answers.Expect("<Escape>", std::nullopt, [&look](QWidget* dialog) { look = Look(dialog); });
    ShowErrorReport(message);
    return look;
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    // Ten thousand characters typed into the number box: one word far wider than any screen.
    void aHugeNumberTextIsShortenedInItsMiddle() {
        TWindowFixture f;
        QVERIFY(f.Open());
        const QString typed(10000, QLatin1Char('7'));
        ModalAnswerer answers;
        TReportLook look;
        answers.Expect("OK", QStringLiteral("x") + typed + QStringLiteral("y"));
        answers.Expect("OK", std::nullopt, [&look](QWidget* dialog) { look = Look(dialog); });
        f.Item("mOptionsQuestions")->trigger();
        QVERIFY(answers.AllAnswered());
        QVERIFY(look.OnScreen);
        QVERIFY(look.ButtonsInside);
        QVERIFY(look.NoWordCut);
        QVERIFY(look.Text.startsWith(QStringLiteral("\"x777")));
        QVERIFY(look.Text.contains(QStringLiteral("7\u20267")));
        QVERIFY(
            look.Text.endsWith(QStringLiteral("777y\" is an invalid integer.") + kInstructions));
        QVERIFY(look.Text.size() < 1000);
        QCOMPARE(answers.Seen()[1].Title, ApplicationTitle());
        QCOMPARE(answers.Seen()[1].DefaultButton, QStringLiteral("OK"));
        QCOMPARE(answers.Seen()[1].EscapeButton, QStringLiteral("OK"));
        // OK goes on with the option as it was.
        QCOMPARE(f.Window->Exercise().QuestionsOption(), 20);
    }

    void everyMessageFitsTheBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole");
        QString words;
        for (int i = 0; i < 2000; ++i)
            words += QStringLiteral("mot%1 ").arg(i);
        QTest::newRow("short") << QStringLiteral("File not found") << true;
        QTest::newRow("a sentence of two lines")
            << QStringLiteral("The list \"adjectifs.txt\" could not be read to its end; check "
                              "the disk it is on, or copy the list elsewhere and start the "
                              "program there")
            << true;
        QTest::newRow("thousands of short words") << words.trimmed() << false;
        QTest::newRow("one endless word") << QString(20000, QLatin1Char('w')) << false;
        QTest::newRow("endless words on two lines")
            << QString(3000, QLatin1Char('a')) + QStringLiteral("\n") +
                   QString(3000, QLatin1Char('b')) + QStringLiteral(".")
            << false;
    }
    void everyMessageFitsTheBox() {
        QFETCH(QString, message);
        QFETCH(bool, whole);
        const TReportLook look = ShowAndLook(message);
        QVERIFY(look.OnScreen);
        QVERIFY(look.ButtonsInside);
        QVERIFY(look.NoWordCut);
        if (whole) {
            QCOMPARE(look.Text, ErrorReportText(message));
        } else {
            QVERIFY(look.Text.contains(QChar(0x2026)));
            QVERIFY(look.Text.startsWith(message.left(3)));
            // A full stop is added only where the message has none at its end.
            const QString end =
                message.endsWith(QLatin1Char('.')) ? message.right(3) : message.right(3) + '.';
            QVERIFY(look.Text.endsWith(end + kInstructions));
        }
    }
};

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
