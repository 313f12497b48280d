// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the program information box, driven as the learner uses them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "error.h"
#include "modal.h"
#include "ui/adj.h"
#include "ui/errorreport.h"
#include "ui/help.h"
#include "version.h"

namespace {

// Checks the help window and the program information box with real files in a temporary directory.
// init() makes that directory current, puts two small help texts there and builds a new TfHelp,
// which the program reaches through fHelp; cleanup() takes all this down in the opposite order.
// Many tests write something under a help file's name, call Show() and compare the memo and the
// state of the window. Those that go through the menu of TfAdj meet the same failures as error
// boxes, which a ModalAnswerer queued beforehand answers.
const QString kFixtures = QStringLiteral(FLEXALIA_FIXTURES "/help/");

// Replaces the file if it exists. QVERIFY and QCOMPARE return from the function they stand in, so
// after a failure here the test is marked as failed but its caller still goes on.
void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Numbers run from 1 to count and every line ends in CR LF, the last one too. The memo is expected
// to show exactly count lines, so that last line end must not open an empty one.
QByteArray ManyLines(const char* prefix, int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += prefix + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The current directory belongs to the whole process, so it is kept here and restored after
    // each test.
    QString previousDir_;
    std::unique_ptr<TfHelp> help_;

    // trigger() runs the command before it returns, along with any modal box it opens, so the
    // answer to such a box must be queued before this call.
    static void Trigger(TfAdj& adj, const char* action) {
        auto* item = adj.findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(item, action);
        item->trigger();
    }

    // Looked up by object name at each call, so the result belongs to the present help_ and must
    // not be kept beyond it.
    QPlainTextEdit* Memo() const { return help_->findChild<QPlainTextEdit*>("edHelp"); }
    QPushButton* CloseButton() const { return help_->findChild<QPushButton*>("btClose"); }

    // Runs a help command and reports the message of the error it throws, if any.
    QString Show(const QString& fileName) {
        // An empty result means success, which is why tests compare with QString(). Only TError is
        // turned into text; any other exception leaves this function.
        try {
            help_->ShowHelpText(fileName);
        } catch (const flexalia::TError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        previousDir_ = QDir::currentPath();
        // Has to come before the copies and before any help command, as both use file names
        // without a folder.
        QVERIFY(QDir::setCurrent(dir_->path()));
        for (const char* name : {"help1.txt", "help2.txt"})
            QVERIFY(QFile::copy(kFixtures + name, QString::fromLatin1(name)));
        help_ = std::make_unique<TfHelp>();
        fHelp = help_.get();
    }

    void cleanup() {
        // Cleared before the window is deleted, so that no command can reach a deleted window
        // through it.
        fHelp = nullptr;
        help_.reset();
        // The temporary directory is left before it is removed.
        QDir::setCurrent(previousDir_);
        dir_.reset();
        // help_ is already deleted, so a window still visible here was left open by the test; its
        // object name goes into the failure message.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void layoutAsDrawn() {
        QCOMPARE(help_->windowTitle(), QStringLiteral("Lumitrame"));
        QCOMPARE(help_->size(), QSize(963, 510));
        QCOMPARE(help_->pos(), QPoint(303, 143));
        QVERIFY(!help_->isVisible());
        const Qt::WindowFlags flags = help_->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // pixelSize() gives -1 for a font set in points. A size in pixels keeps the text in
        // proportion to the fixed pixel layout, whatever the resolution of the screen.
        QCOMPARE(help_->font().pixelSize(), 17);
        // Closing the main window must end the program even while help is shown.
        QVERIFY(!help_->testAttribute(Qt::WA_QuitOnClose));

        QPlainTextEdit* memo = Memo();
        QVERIFY(memo);
        QCOMPARE(memo->geometry(), QRect(10, 10, 942, 454));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(memo->font().pixelSize(), 17);
        // Columns of the text must line up, whatever face stood in for the one asked for.
        const QFontMetrics metrics(memo->font());
        // Four narrow letters are as wide as four wide ones only in a fixed-pitch face.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
                 metrics.horizontalAdvance(QStringLiteral("MMMM")));

        QPushButton* close = CloseButton();
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        // The button ends at 858 + 94 = 952, the right edge of the memo (10 + 942), and starts 8
        // pixels below the memo's lower edge at 464.
        QCOMPARE(close->geometry(), QRect(858, 472, 94, 31));
        QVERIFY(close->focusPolicy() & Qt::TabFocus);
    }

    void showsTheFileFromItsFirstLine() {
        WriteFile("help1.txt", ManyLines("ligne ", 400));
        QCOMPARE(Show("help1.txt"), QString());
        QVERIFY(help_->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
        QCOMPARE(Memo()->blockCount(), 400);
        QCOMPARE(Memo()->document()->firstBlock().text(), QStringLiteral("ligne 1"));
        // There must be something to scroll; otherwise the bar would stand at 0 whatever the
        // window did.
        QVERIFY(Memo()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(Memo()->verticalScrollBar()->value(), 0);
    }

    // The grammar help, then the program help without closing: one window, the new text, from
    // its first line even when the old one was scrolled to its end.
    void bothTextsTakeTurnsInOneWindow() {
        WriteFile("help1.txt", ManyLines("grammaire ", 300));
        QCOMPARE(Show("help1.txt"), QString());
        QScrollBar* bar = Memo()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Makes sure the old text really was scrolled, so that the 0 expected after the second
        // text means something.
        QVERIFY(bar->value() > 0);

        QCOMPARE(Show("help2.txt"), QString());
        QCOMPARE(Memo()->toPlainText(), QStringLiteral("Aide programme\nseconde ligne"));
        QCOMPARE(bar->value(), 0);
        QVERIFY(help_->isVisible());
        int shownHelpWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shownHelpWindows += window->isVisible() && qobject_cast<TfHelp*>(window) ? 1 : 0;
        QCOMPARE(shownHelpWindows, 1);

        QCOMPARE(Show("help1.txt"), QString());
        QCOMPARE(Memo()->document()->firstBlock().text(), QStringLiteral("grammaire 1"));
    }

    // A help command while the help window is shown behind another window brings it forward.
    void helpCommandBringsTheShownWindowToTheFront() {
        QCOMPARE(Show("help1.txt"), QString());
        QWidget other;
        other.show();
        other.activateWindow();
        // Waits until the other window has taken over; without this the last check could pass with
        // the help window never having lost its place.
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QCOMPARE(Show("help2.txt"), QString());
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
    }

    void closeHidesAndTheNextCommandReloads_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addRow("Close button") << false;
        QTest::addRow("close box") << true;
    }

    void closeHidesAndTheNextCommandReloads() {
        QFETCH(bool, closeBox);
        QCOMPARE(Show("help1.txt"), QString());
        // Place and size differ from the initial ones, so a window that went back to its defaults
        // on closing or reloading would be noticed.
        help_->move(120, 90);
        help_->resize(700, 400);
        QCOMPARE(help_->size(), QSize(700, 400));
        const QRect placed = help_->geometry();

        // Closing must only hide the window, as fHelp goes on pointing to it. A deleted window
        // would turn this pointer null.
        QPointer<TfHelp> alive(help_.get());
        if (closeBox)
            QVERIFY(help_->close());
        else
            QTest::mouseClick(CloseButton(), Qt::LeftButton);
        QVERIFY(alive);
        QVERIFY(!help_->isVisible());
        QCOMPARE(help_->geometry(), placed);
        // The old text stays in the hidden window; the file is read again only at the next
        // command, which then finds the new content written below.
        QVERIFY(Memo()->toPlainText().startsWith(QStringLiteral("Aide de test")));

        WriteFile("help1.txt", "chang\xc3\xa9\r\n");
        QCOMPARE(Show("help1.txt"), QString());
        QVERIFY(help_->isVisible());
        QCOMPARE(help_->geometry(), placed);
        QCOMPARE(Memo()->toPlainText(), QString::fromUtf8("chang\xc3\xa9"));
        // Controls keep their place and size in a resized window.
        QCOMPARE(Memo()->geometry(), QRect(10, 10, 942, 454));
        QCOMPARE(CloseButton()->geometry(), QRect(858, 472, 94, 31));
    }

    // The delivered texts are laid out in columns: no line may be wrapped by the memo, even
    // with its scroll bar shown and the fixed-pitch face that stands in for the one asked for.
    void deliveredTextsFitTheMemoWidth_data() {
        QTest::addColumn<QString>("name");
        QTest::addRow("grammar help") << "help1.txt";
        QTest::addRow("program help") << "help2.txt";
    }

    void deliveredTextsFitTheMemoWidth() {
        QFETCH(QString, name);
        // QFile::copy does not overwrite, so the fixture that init() put under this name has to go
        // first.
        QVERIFY(QFile::remove(name));
        QVERIFY(QFile::copy(QStringLiteral(FLEXALIA_SHARE "/") + name, name));
        QCOMPARE(Show(name), QString());
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        QVERIFY(Memo()->blockCount() > 50);
        // The scroll bar takes its width from the viewport, so its presence makes this the
        // narrowest case, the one in which the lines must still fit.
        QVERIFY(Memo()->verticalScrollBar()->isVisible());

        const QFontMetricsF metrics(Memo()->font());
        // The document keeps its margin on the left and on the right, so it is taken off twice.
        const qreal width = Memo()->viewport()->width() - 2 * Memo()->document()->documentMargin();
        for (QTextBlock block = Memo()->document()->firstBlock(); block.isValid();
             block = block.next()) {
            const QString line = block.text();
            // A line that is too wide is reported by its number counted from 1, with its length
            // and the number of M that would fit, so the text can be corrected from the message
            // alone.
            QVERIFY2(metrics.horizontalAdvance(line) <= width,
                     qPrintable(QStringLiteral("line %1, %2 characters, wider than the %3 "
                                               "that fit: %4")
                                    .arg(block.blockNumber() + 1)
                                    .arg(line.size())
                                    .arg(static_cast<int>(width / metrics.horizontalAdvance(u'M')))
                                    .arg(line)));
        }
    }

    void fileThatCannotBeOpened_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("folder");
        QTest::addRow("missing, window shown") << true << false;
        QTest::addRow("missing, window hidden") << false << false;
        QTest::addRow("folder of that name, window shown") << true << true;
        QTest::addRow("folder of that name, window hidden") << false << true;
    }

    void fileThatCannotBeOpened() {
        QFETCH(bool, shownBefore);
        QFETCH(bool, folder);
        QCOMPARE(Show("help1.txt"), QString());
        if (!shownBefore)
            help_->hide();
        // The name is freed first: it then stays missing or becomes a folder, and both must give
        // the same message.
        QVERIFY(QFile::remove("help2.txt"));
        if (folder)
            QVERIFY(QDir().mkdir("help2.txt"));

        QCOMPARE(Show("help2.txt"), QStringLiteral("Unable to open file \"help2.txt\""));
        // The earlier text is cleared although nothing replaces it, so that one help text is not
        // taken for the other.
        QCOMPARE(Memo()->toPlainText(), QString());
        // A failed command neither opens a hidden window nor hides a shown one.
        QCOMPARE(help_->isVisible(), shownBefore);
    }

    void unreadableFile() {
        // The condition also does the set-up: its second part takes the read permission away,
        // which the check after it relies on. If the file still opens then, permissions do not
        // bind this user and the test is skipped.
        if (QFile("help2.txt").open(QIODevice::ReadOnly) &&
            QFile::setPermissions("help2.txt", QFileDevice::WriteOwner) &&
            QFile("help2.txt").open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root)");
        QCOMPARE(Show("help2.txt"), QStringLiteral("Unable to open file \"help2.txt\""));
        QVERIFY(!help_->isVisible());
    }

    // Nothing in place of a help file may hold the window up or fill the memory: a pipe that
    // no one writes to, an endless device, a file far beyond any help text. Each is refused
    // with a message, and the next help command works as before.
    void whatIsNoHelpTextIsRefused_data() {
        // Names in angle brackets are marks the test turns into a pipe or a large file; any other
        // value is a path to which help1.txt becomes a symbolic link.
        QTest::addColumn<QString>("target"); // what help1.txt becomes
        QTest::addColumn<QString>("message");
        const QString notPlain =
            QStringLiteral("Unable to open file \"help1.txt\": it is not a plain file but a "
                           "pipe, a device or a socket; put the text file of the help in its "
                           "place");
        QTest::addRow("pipe without a writer") << "<fifo>" << notPlain;
        QTest::addRow("link to /dev/zero") << "/dev/zero" << notPlain;
        QTest::addRow("link to /dev/urandom") << "/dev/urandom" << notPlain;
        QTest::addRow("one byte over the limit")
            << "<too large>"
            << QStringLiteral("Unable to open file \"help1.txt\": it is larger than 1 MiB, far "
                              "beyond any help text; check that it is the help file");
    }
    void whatIsNoHelpTextIsRefused() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        // Shows a good text first, so that the empty memo and the visible window checked below are
        // the effect of the refusal.
        QCOMPARE(Show("help2.txt"), QString());
        QVERIFY(QFile::remove("help1.txt"));
        if (target == QLatin1String("<fifo>"))
            QCOMPARE(::mkfifo("help1.txt", 0600), 0);
        else if (target == QLatin1String("<too large>"))
            WriteFile("help1.txt", QByteArray(int(kHelpSizeLimit) + 1, 'x'));
        else
            QVERIFY(QFile::link(target, "help1.txt"));

        // Opening a pipe for reading normally waits for a writer, and the devices never come to an
        // end, so it already counts that this call returns at all.
        QCOMPARE(Show("help1.txt"), message);
        QCOMPARE(Memo()->toPlainText(), QString());
        QVERIFY(help_->isVisible());
        QCOMPARE(Show("help2.txt"), QString());
        QCOMPARE(Memo()->toPlainText(), QStringLiteral("Aide programme\nseconde ligne"));
    }

    // In lines, or as one word of a megabyte, which the memo must wrap anywhere: at word
    // boundaries it would take Qt some 20 s.
    void theLargestAllowedFileIsShownWhole_data() {
        QTest::addColumn<bool>("oneWord");
        QTest::addRow("in lines") << false;
        QTest::addRow("one word") << true;
    }
    void theLargestAllowedFileIsShownWhole() {
        QFETCH(bool, oneWord);
        QByteArray bytes;
        // The loop may run past the limit. The text is then cut to three bytes below it and "fin"
        // added, which gives exactly the limit and an end that can be recognised. In the lines
        // case the number is the count of bytes so far: "ligne 0", then "ligne 8", as the first
        // line takes 8 bytes.
        while (bytes.size() < qsizetype(kHelpSizeLimit))
            bytes +=
                oneWord ? QByteArray("mot") : "ligne " + QByteArray::number(bytes.size()) + "\n";
        bytes.truncate(qsizetype(kHelpSizeLimit) - 3);
        bytes += "fin";
        WriteFile("help1.txt", bytes);
        QCOMPARE(Show("help1.txt"), QString());
        // The text is plain ASCII with bare LF line ends, so each byte becomes one character and
        // the two sizes can be compared directly.
        QCOMPARE(Memo()->toPlainText().size(), qsizetype(kHelpSizeLimit));
        QVERIFY(Memo()->toPlainText().endsWith(QStringLiteral("fin")));
        QCOMPARE(Memo()->wordWrapMode(),
                 oneWord ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The next text wraps at words again.
        QCOMPARE(Show("help2.txt"), QString());
        // The mode must be chosen anew for each text; one left over from the endless word would
        // split ordinary words.
        QCOMPARE(Memo()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // A disk that fails after the first bytes: no part of the text passes for the whole.
    void aReadFailingPartWayIsReported() {
        QCOMPARE(Show("help1.txt"), QString());
        std::size_t done = 0;
        // Stands in for read(): it passes on 98 bytes in all and then fails. Asked for 4096 bytes
        // at first, it gives at most 98; once done has reached 98, the next call returns -1 with
        // errno set as read() would set it.
        const flexalia::TReadFunction failing = [&done](int fd, void* buffer, std::size_t size) {
            if (done >= 98) {
                errno = EIO;
                return ssize_t{-1};
            }
            const ssize_t got = ::read(fd, buffer, std::min<std::size_t>(size, 98 - done));
            // Only a positive count is added; -1 turned into std::size_t would become a huge
            // number.
            done += got > 0 ? std::size_t(got) : 0;
            return got;
        };
        // The nine lines with one digit take 81 bytes and "ligne 10" ends at 91, so the failure at
        // 98 falls inside the eleventh line, with most of the text still unread.
        WriteFile("help2.txt", ManyLines("ligne ", 100));
        QString message;
        try {
            // Called directly, since Show() has no way to pass a read function; the error is
            // turned into text as it is there.
            help_->ShowHelpText(QStringLiteral("help2.txt"), failing);
        } catch (const flexalia::TError& error) {
            message = QString::fromUtf8(error.what());
        }
        // Shows that the failure came after part of the text had been read, not at the first call.
        QCOMPARE(done, std::size_t{98});
        QCOMPARE(message, QStringLiteral("Unable to read file \"help2.txt\": Input/output error"));
        QCOMPARE(Memo()->toPlainText(), QString());
        QVERIFY(help_->isVisible());
        // The same file through the ordinary read: the failure has left nothing behind, and the
        // text now arrives to its last line.
        QCOMPARE(Show("help2.txt"), QString());
        QVERIFY(Memo()->toPlainText().endsWith(QStringLiteral("ligne 100")));
    }

    void emptyFileShowsAnEmptyWindow() {
        // A file without any bytes is a valid text: the window opens for it, whereas a file that
        // cannot be opened leaves a hidden window hidden.
        WriteFile("help2.txt", {});
        QCOMPARE(Show("help2.txt"), QString());
        QVERIFY(help_->isVisible());
        QCOMPARE(Memo()->toPlainText(), QString());
    }

    void textShownAsItsBytesSay_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("shown");
        QTest::addRow("CR LF and accented letters")
            << "help1.txt"
            << QString::fromUtf8("Aide de test, ligne 1\nDeuxième ligne : bénin → bénigne, "
                                 "aigu → aiguë");
        QTest::addRow("LF only") << "help2.txt"
                                 << "Aide programme\nseconde ligne";
        // The mark is not dropped but stays as the first character of the text.
        QTest::addRow("byte-order mark kept")
            << "bom.txt" << QChar(0xFEFF) + QString::fromUtf8("Première ligne\nfin");
        QTest::addRow("single-byte file with CR only") << "latin1-cr.txt"
                                                       << "L?g?re\nna?ve";
    }

    void textShownAsItsBytesSay() {
        QFETCH(QString, fixture);
        QFETCH(QString, shown);
        QFile::remove("help1.txt");
        QVERIFY(QFile::copy(kFixtures + fixture, "help1.txt"));
        QCOMPARE(Show("help1.txt"), QString());
        QCOMPARE(Memo()->toPlainText(), shown);
        // One line break makes two blocks, so the count is one more than the breaks expected.
        QCOMPARE(Memo()->blockCount(), static_cast<int>(shown.count(QLatin1Char('\n'))) + 1);
    }

    void longLineWrapsWithoutHorizontalScrolling() {
        // Even at 2 pixels a letter, 600 letters would need 1200 pixels, more than the 942 of the
        // memo, so the line has to wrap.
        WriteFile("help1.txt", QByteArray(600, 'm') + "\r\nfin\r\n");
        QCOMPARE(Show("help1.txt"), QString());
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        // Blocks are the lines of the file; wrapping adds lines to the layout of a block, not
        // blocks to the document.
        QCOMPARE(Memo()->blockCount(), 2);
        QVERIFY(Memo()->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(Memo()->horizontalScrollBar()->maximum(), 0);
    }

    void learnerCanSelectButNotChange() {
        QCOMPARE(Show("help2.txt"), QString());
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
        QTest::mouseClick(Memo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(Memo(), "xyz");
        QTest::keyClick(Memo(), Qt::Key_Delete);
        QTest::keyClick(Memo(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Memo()->toPlainText(), QStringLiteral("Aide programme\nseconde ligne"));
        // QTextCursor gives a paragraph separator, not a newline, between the lines of a
        // selection, so this text differs from that of toPlainText().
        QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("Aide programme") +
                                                          QChar::ParagraphSeparator +
                                                          QStringLiteral("seconde ligne"));

        // Tab never lands in the memo: the button is the one stop.
        CloseButton()->setFocus();
        QTest::keyClick(CloseButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), CloseButton());
    }

    void programInformationText() {
        const QString text = ProgramInformationText();
        QVERIFY(text.startsWith(QString::fromUtf8("Lumitrame.\r\n"
                                                  "Les terminaisons de l\u2019adjectif.\r\n\r\n")));
        // The credit is whatever follows the last CR LF; the 2 steps over those two characters.
        const QString credit = text.mid(text.lastIndexOf(QStringLiteral("\r\n")) + 2);
        QVERIFY(credit.contains(QStringLiteral(FLEXALIA_VERSION)));
        QVERIFY(!credit.isEmpty());
        QVERIFY(!credit.contains(QLatin1Char('\n')) && !credit.contains(QLatin1Char('\r')));
        // The opening checked above already holds all three line breaks, so the credit is a single
        // line right after the empty one.
        QCOMPARE(text.count(QStringLiteral("\r\n")), 3);
    }

    void programInformationBox() {
        ModalAnswerer answers;
        // Queued before the call, because the box is modal and must be answered while
        // ShowProgramInformation() is still running.
        answers.Expect("OK");
        ShowProgramInformation(nullptr);
        QCOMPARE(answers.Seen().size(), 1);
        QVERIFY(answers.Unexpected().isEmpty());
        const ModalAnswerer::TSeen& box = answers.Seen()[0];
        QVERIFY(box.IsMessageBox);
        QCOMPARE(box.Title, QStringLiteral("Info \"Flexalia\""));
        QCOMPARE(box.Text, ProgramInformationText());
        QCOMPARE(box.Icon, QMessageBox::Information);
        QCOMPARE(box.Buttons, QList<QString>{QStringLiteral("OK")});
    }

    // The menu of the main window runs the same commands under the program's error report.
    void throughTheMainWindowMenu() {
        QVERIFY(QFile::copy(QStringLiteral(FLEXALIA_SHARE "/adjectifs.txt"), "adjectifs.txt"));
        ModalAnswerer answers;
        TfAdj adj;

        Trigger(adj, "mHelpGrammar");
        // The menu command acts on the window of this test, which it finds through fHelp.
        QVERIFY(help_->isVisible());
        QVERIFY(Memo()->toPlainText().startsWith(QStringLiteral("Aide de test")));
        Trigger(adj, "mHelpHelp");
        QCOMPARE(Memo()->toPlainText(), QStringLiteral("Aide programme\nseconde ligne"));

        QVERIFY(QFile::remove("help1.txt"));
        // The error that Show() would catch is met here by the program's own handler, which opens
        // a box that has to be answered.
        answers.Expect("OK");
        Trigger(adj, "mHelpGrammar");
        QCOMPARE(answers.Seen().size(), 1);
        const ModalAnswerer::TSeen& report = answers.Seen()[0];
        QCOMPARE(report.Title, ApplicationTitle());
        QCOMPARE(report.Icon, QMessageBox::Critical);
        QVERIFY(report.Text.startsWith(QStringLiteral("Unable to open file \"help1.txt\".\r\n")));
        // The beginning is also checked against a literal above, so the message is not judged by
        // ErrorReportText() alone.
        QCOMPARE(report.Text, ErrorReportText(QStringLiteral("Unable to open file \"help1.txt\"")));
        QVERIFY(help_->isVisible());
        QCOMPARE(Memo()->toPlainText(), QString());

        // A pipe in place of the file is refused the same way, and help goes on.
        QCOMPARE(::mkfifo("help1.txt", 0600), 0);
        answers.Expect("OK");
        Trigger(adj, "mHelpGrammar");
        // Seen() keeps the earlier boxes, so the size counts all so far and the newest has the
        // last index.
        QCOMPARE(answers.Seen().size(), 2);
        QVERIFY(answers.Seen()[1].Text.startsWith(
            QStringLiteral("Unable to open file \"help1.txt\": it is not a plain file")));
        Trigger(adj, "mHelpHelp");
        QCOMPARE(Memo()->toPlainText(), QStringLiteral("Aide programme\nseconde ligne"));

        answers.Expect("OK");
        Trigger(adj, "mHelpAbout");
        QCOMPARE(answers.Seen().size(), 3);
        QCOMPARE(answers.Seen()[2].Title, QStringLiteral("Info \"Flexalia\""));
        QCOMPARE(answers.Seen()[2].Text, ProgramInformationText());
        QCOMPARE(answers.Seen()[2].Icon, QMessageBox::Information);
        QVERIFY(answers.Unexpected().isEmpty());
        help_->hide();
    }

    // Qt would keep running while a window is shown: closing the main window must end the
    // event loop at once although the help window is still on screen.
    void closingTheMainWindowEndsTheProgramWhileHelpIsShown_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::addRow("Quitter") << true;
        QTest::addRow("close box") << false;
    }

    void closingTheMainWindowEndsTheProgramWhileHelpIsShown() {
        QFETCH(bool, byMenu);
        QVERIFY(QFile::copy(QStringLiteral(FLEXALIA_SHARE "/adjectifs.txt"), "adjectifs.txt"));
        TfAdj adj;
        adj.show();
        QVERIFY(QTest::qWaitForWindowExposed(&adj));
        QCOMPARE(Show("help1.txt"), QString());

        // Only a limit for a loop that never ends; it fails the test instead of hanging it.
        QTimer stuck;
        stuck.setSingleShot(true);
        // The code 1 makes exec() return something other than the 0 expected below.
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(10000);
        bool helpShownAfterClose = false;
        // A timer of 0 fires once the event loop is running. Closing the window before exec()
        // would come too early, as there would be no loop to end yet.
        QTimer::singleShot(0, &adj, [this, &adj, byMenu, &helpShownAfterClose] {
            if (byMenu)
                Trigger(adj, "mExerciseExit");
            else
                adj.close();
            // Noted right after the closing, while the loop is still running, to prove that the
            // help window was on the screen when the program was told to end.
            helpShownAfterClose = help_->isVisible();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!adj.isVisible());
        QVERIFY(helpShownAfterClose);
        help_->hide();
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
