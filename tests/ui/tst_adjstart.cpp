// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start and end: the start without its list (the error report, then OK or
// Abort), the start without a display, and the end by "Quitter" or the close box while the
// help window is open.
//
// Abort and the end of the event loop concern the whole process, so those cases run this test
// program again as a child ("--child SCENARIO") that starts exactly as the program does and
// prints what it saw; the parent judges its output and exit status.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "modal.h"
#include "tst_adjcommon.h"
#include "ui/displaycheck.h"
#include "ui/errorreport.h"
#include "ui/help.h"

namespace {

const QString kFileNotFoundReport =
    QStringLiteral("File not found.\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                   "Press Abort to kill the program.");

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Runs `once` the first time the main window is shown, from the program's own event loop.
void WhenShown(QTimer& poll, std::function<void()> once) {
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&poll, once = std::move(once)] {
        if (fAdj == nullptr || !fAdj->isVisible())
            return;
        poll.stop();
        once();
    });
    poll.start();
}

// The child's side. Returns its exit status, unless the program ends the process first.
int RunChild(const QString& scenario) {
    ModalAnswerer answers;
    QTimer poll;
    auto sayReport = [](QWidget* dialog) {
        // One line of output: the report's line breaks shown as '|'.
        Say(QStringLiteral("report: ") +
            static_cast<QMessageBox*>(dialog)->text().replace(QStringLiteral("\r\n"), "|"));
        Say(QStringLiteral("main window visible: %1")
                .arg(fAdj != nullptr && fAdj->isVisible() ? "yes" : "no"));
    };
    if (scenario == QLatin1String("abort-at-start")) {
        answers.Expect("Abort", std::nullopt, sayReport);
        WhenShown(poll, [] {
            Say(QStringLiteral("main window shown"));
            QCoreApplication::exit(0);
        });
    } else if (scenario == QLatin1String("abort-in-handler")) {
        WhenShown(poll, [&] {
            answers.Expect("OK", QStringLiteral("douze"));
            answers.Expect("Abort", std::nullopt, sayReport);
            fAdj->findChild<QAction*>("mOptionsQuestions")->trigger();
            Say(QStringLiteral("went on after Abort"));
            QCoreApplication::exit(0);
        });
    } else if (scenario == QLatin1String("quit-menu") || scenario == QLatin1String("close-box")) {
        WhenShown(poll, [scenario] {
            fHelp->show();
            Say(QStringLiteral("help window visible: %1").arg(fHelp->isVisible() ? "yes" : "no"));
            if (scenario == QLatin1String("quit-menu"))
                fAdj->findChild<QAction*>("mExerciseExit")->trigger();
            else
                fAdj->close(); // what the close box and the system menu's close do
        });
    } else if (scenario == QLatin1String("image-plugins")) {
        WhenShown(poll, [] {
            // The image plugins and the SVG module that the process has mapped by now.
            QFile maps(QStringLiteral("/proc/self/maps"));
            QStringList seen;
            if (maps.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : maps.readAll().split('\n')) {
                    const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
                    if ((path.contains(QLatin1String("/imageformats/")) ||
                         path.contains(QLatin1String("libQt6Svg"))) &&
                        !seen.contains(path))
                        seen << path;
                }
            }
            for (const QString& path : seen)
                Say(QStringLiteral("mapped: ") + path);
            Say(QStringLiteral("maps read: %1").arg(maps.isOpen() ? "yes" : "no"));
            QCoreApplication::exit(0);
        });
    } else {
        Say(QStringLiteral("unknown scenario ") + scenario);
        return 2;
    }
    const int status = RunFlexalia();
    Say(QStringLiteral("event loop ended"));
    Say(QStringLiteral("windows left: %1").arg(QApplication::topLevelWidgets().size()));
    return status;
}

struct TChildRun {
    bool Finished = false;
    QProcess::ExitStatus Status = QProcess::CrashExit;
    int Code = -1;
    QStringList Lines;
    QString Errors; // the error output, when asked for
};

// Runs the child in `folder`; the limit only stops a child that hangs. Without `environment`
// the child inherits this one and its error output goes where this one's goes.
TChildRun RunChildIn(const QString& scenario, const QString& folder,
                     std::optional<QProcessEnvironment> environment = std::nullopt) {
    QProcess child;
    child.setWorkingDirectory(folder);
    if (environment)
        child.setProcessEnvironment(*environment);
    else
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario});
    TChildRun run;
    run.Finished = child.waitForFinished(60000);
    if (!run.Finished) {
        child.kill();
        child.waitForFinished();
    }
    run.Status = child.exitStatus();
    run.Code = child.exitCode();
    run.Lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (environment)
        run.Errors = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

} // namespace

class TestAdjStart : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    // OK, the Escape key and the close box all mean: go on.
    void withoutTheListTheReportComesFirstAndOkGoesOn_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Escape") << "<Escape>";
        QTest::newRow("close box") << "<Close>";
    }
    void withoutTheListTheReportComesFirstAndOkGoesOn() {
        QFETCH(QString, answer);
        TWindowFixture f(QStringList{});
        ModalAnswerer answers;
        bool windowShownDuringReport = true;
        answers.Expect(answer, std::nullopt, [&](QWidget*) {
            windowShownDuringReport = fAdj == nullptr || fAdj->isVisible();
        });
        QVERIFY(f.Open());
        QCOMPARE(answers.Seen().size(), 1);
        const auto& report = answers.Seen()[0];
        QVERIFY(!windowShownDuringReport);
        QVERIFY(report.IsMessageBox);
        QCOMPARE(report.Title, QStringLiteral("tst_adjstart")); // the executable's name
        QCOMPARE(report.Text, kFileNotFoundReport);
        QCOMPARE(report.Icon, QMessageBox::Critical);
        QCOMPARE(report.TextFormat, Qt::PlainText);
        QList<QString> buttons = report.Buttons;
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttons, (QList<QString>{"Abort", "OK"}));
        QCOMPARE(report.DefaultButton, QStringLiteral("OK"));
        QCOMPARE(report.EscapeButton, QStringLiteral("OK"));

        // The window as its layout has it, the steps after the failed read undone.
        const flexalia::TExercise& exercise = f.Window->Exercise();
        QCOMPARE(exercise.AdjCount(), 0);
        QCOMPARE(exercise.IrregCount(), 0);
        QCOMPARE(exercise.QuestionsOption(), 0);
        QVERIFY(exercise.Asked().empty());
        f.CheckReadyToStart();
        if (QTest::currentTestFailed())
            return;

        // "Commencer" with nothing to ask says so and changes nothing.
        answers.Expect("OK");
        f.ClickQuestion();
        QCOMPARE(answers.Seen().size(), 2);
        QCOMPARE(answers.Seen()[1].Title, QStringLiteral("Flexalia français"));
        QCOMPARE(answers.Seen()[1].Text,
                 QStringLiteral("La liste des adjectifs est vide: il n'y a aucune question à "
                                "poser."));
        // An information, not an error: nothing went wrong, there is just nothing to ask.
        QCOMPARE(answers.Seen()[1].Icon, QMessageBox::Information);
        QCOMPARE(exercise.QuestionNo(), 0);
        QCOMPARE(f.Caption(), QStringLiteral("Commencer"));
        QCOMPARE(f.Get<QLabel>("laQuestion")->text(), QStringLiteral("Question:"));
        QVERIFY(answers.Unexpected().isEmpty());
    }

    // A list that would never end or never answer is refused at once; OK goes on as without
    // the list.
    void aListThatIsNoFileIsRefusedAndOkGoesOn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("pipe whose writer holds it open") << "pipe";
    }
    void aListThatIsNoFileIsRefusedAndOkGoesOn() {
        QFETCH(QString, kind);
        TWindowFixture f(QStringList{});
        int writer = -1;
        if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("adjectifs.txt")));
        } else {
            QCOMPARE(::mkfifo("adjectifs.txt", 0600), 0);
            writer = ::open("adjectifs.txt", O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(writer >= 0);
        }
        ModalAnswerer answers;
        answers.Expect("OK");
        const bool opened = f.Open();
        if (writer >= 0)
            ::close(writer);
        QVERIFY(opened);
        QCOMPARE(answers.Seen().size(), 1);
        QCOMPARE(answers.Seen()[0].Text,
                 QStringLiteral("adjectifs.txt is not a plain file but a pipe, a device or a "
                                "socket; put the text file of the list in its place.\r\n\r\n"
                                "Press OK to ignore and risk data corruption.\r\n"
                                "Press Abort to kill the program."));
        QCOMPARE(f.Window->Exercise().AdjCount(), 0);
        f.CheckReadyToStart();
    }

    void abortEndsTheProgramAtOnce_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QString>("reportLine");
        QTest::newRow("start without the list") << "abort-at-start" << false << "File not found.";
        QTest::newRow("letters as the number of questions")
            << "abort-in-handler" << true << "\"douze\" is an invalid integer.";
    }
    void abortEndsTheProgramAtOnce() {
        QFETCH(QString, scenario);
        QFETCH(bool, withList);
        QFETCH(QString, reportLine);
        QTemporaryDir folder;
        if (withList)
            QVERIFY(QFile::copy(FixturePath("adjectifs.txt"), folder.filePath("adjectifs.txt")));
        const TChildRun run = RunChildIn(scenario, folder.path());
        QVERIFY2(run.Finished, qPrintable(run.Lines.join('\n')));
        QCOMPARE(run.Status, QProcess::NormalExit);
        QVERIFY2(run.Code != 0, qPrintable(run.Lines.join('\n')));
        QVERIFY2(!run.Lines.isEmpty(), "the child saw no report");
        QCOMPARE(run.Lines.value(0),
                 QStringLiteral("report: ") + reportLine +
                     "||Press OK to ignore and risk data corruption.|Press Abort to kill the "
                     "program.");
        QCOMPARE(run.Lines.value(1), withList ? QStringLiteral("main window visible: yes")
                                              : QStringLiteral("main window visible: no"));
        // Nothing of the program ran after the choice: no window, no end of the event loop.
        QCOMPARE(run.Lines.size(), 2);
    }

    void quitterAndTheCloseBoxEndTheProgramWithTheHelpWindowOpen_data() {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("Quitter") << "quit-menu";
        QTest::newRow("close box") << "close-box";
    }
    void quitterAndTheCloseBoxEndTheProgramWithTheHelpWindowOpen() {
        QFETCH(QString, scenario);
        QTemporaryDir folder;
        QVERIFY(QFile::copy(FixturePath("adjectifs.txt"), folder.filePath("adjectifs.txt")));
        const TChildRun run = RunChildIn(scenario, folder.path());
        QVERIFY2(run.Finished, "the program went on after its main window closed");
        QCOMPARE(run.Status, QProcess::NormalExit);
        QCOMPARE(run.Code, 0);
        QCOMPARE(run.Lines,
                 (QStringList{"help window visible: yes", "event loop ended", "windows left: 0"}));
    }

    // The program started where no window can be opened says so in one line, not in Qt's
    // account of its platform plugins.
    // The window shows nothing drawn by an image plugin: its start loads none of them (nor the
    // SVG module), which would cost every start milliseconds.
    void theStartLoadsNoImagePlugin() {
        const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/imageformats"));
        if (plugins.entryList(QDir::Files).isEmpty())
            QSKIP("no image plugin is installed");
        QTemporaryDir folder;
        QVERIFY(QFile::copy(FixturePath("adjectifs.txt"), folder.filePath("adjectifs.txt")));
        const TChildRun run = RunChildIn(QStringLiteral("image-plugins"), folder.path());
        QVERIFY(run.Finished);
        QCOMPARE(run.Lines, (QStringList{"maps read: yes", "event loop ended", "windows left: 0"}));
    }

    void withoutADisplayOneLineSaysSo_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        QTest::newRow("none set")
            << QString() << "tst_adjstart: no display to open a window on (DISPLAY is not set).";
        // A display number no server listens on.
        int free = 900;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
            ++free;
        const QString unreachable = QStringLiteral(":%1").arg(free);
        QTest::newRow("unreachable")
            << unreachable
            << QStringLiteral("tst_adjstart: cannot open a window on the display \"%1\".")
                   .arg(unreachable);
    }
    void withoutADisplayOneLineSaysSo() {
        QFETCH(QString, display);
        QFETCH(QString, line);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        QTemporaryDir folder;
        const TChildRun run = RunChildIn(QStringLiteral("no-display"), folder.path(), environment);
        QVERIFY(run.Finished);
        QCOMPARE(run.Status, QProcess::NormalExit);
        QCOMPARE(run.Code, 1);
        QVERIFY(run.Lines.isEmpty());
        QCOMPARE(run.Errors, line + '\n');
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0 &&
        std::strcmp(argv[2], "no-display") == 0) {
        // As the program starts.
        BeginDisplayCheck(argv[0]);
        QApplication application(argc, argv);
        EndDisplayCheck();
        Say(QStringLiteral("a window could be opened"));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        QApplication application(argc, argv);
        return RunChild(QString::fromLatin1(argv[2]));
    }
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestAdjStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_adjstart.moc"
