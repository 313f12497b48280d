// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's marker: which values of its variable it takes, and that it reports
// once a main window has painted, not for another window, then ends the event loop.
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "startupprobe.h"

namespace {

struct TPipe {
    int Read = -1;
    int Write = -1;
    TPipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            Read = fds[0];
            Write = fds[1];
        }
    }
    ~TPipe() {
        if (Read >= 0)
            ::close(Read);
        if (Write >= 0)
            ::close(Write);
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;

    // What the pipe holds now, without waiting.
    std::string Drain() const {
        std::string out;
        char buffer[128];
        ssize_t n;
        while ((n = ::read(Read, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }
};

} // namespace

class TestStartupProbe : public QObject {
    Q_OBJECT

private slots:
    void TakesOnlyAnOpenWritableDescriptorFromThreeUp() {
        TPipe pipe;
        QVERIFY(pipe.Read >= 3 && pipe.Write >= 3);
        const int closed = ::dup(pipe.Write);
        QVERIFY(closed >= 3);
        ::close(closed);
        const std::string w = std::to_string(pipe.Write);

        struct TCase {
            const char* Name;
            std::string Value;
            bool Absent;
            int Expected;
        };
        const std::vector<TCase> cases{
            {"absent", "", true, -1},
            {"empty", "", false, -1},
            {"letters", "abc", false, -1},
            {"trailing text", w + "x", false, -1},
            {"leading blank", " " + w, false, -1},
            {"plus sign", "+" + w, false, -1},
            {"negative", "-" + w, false, -1},
            {"standard input", "0", false, -1},
            {"standard error", "2", false, -1},
            {"too large", "99999999999999999999", false, -1},
            {"closed descriptor", std::to_string(closed), false, -1},
            {"read end of a pipe", std::to_string(pipe.Read), false, -1},
            {"write end of a pipe", w, false, pipe.Write},
        };
        for (const TCase& c : cases) {
            const int got = StartupProbeDescriptor(c.Absent ? nullptr : c.Value.c_str());
            QVERIFY2(got == c.Expected, c.Name);
        }
    }

    void ReportsOnceTheMainWindowHasPaintedThenQuits() {
        TPipe pipe;
        QVERIFY(pipe.Write >= 3);
        qputenv("FLEXALIA_STARTUP_PROBE_FD", QByteArray::number(pipe.Write));
        ArmStartupProbe();
        qunsetenv("FLEXALIA_STARTUP_PROBE_FD");

        // Another window painting first is not the main window being shown.
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(50);
        QCOMPARE(pipe.Drain(), std::string());

        QMainWindow window;
        window.resize(815, 399);
        window.show();
        // Only a probe that never fires lets this end the loop, with a status the test rejects.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        pipe.Write = -1; // the probe closed it once it had written

        const std::string line = pipe.Drain();
        QVERIFY2(line.starts_with("shown ") && line.ends_with("\n"), line.c_str());
        // Two numbers: the monotonic clock and the processor time, in nanoseconds.
        const std::string numbers = line.substr(6, line.size() - 7);
        const std::size_t blank = numbers.find(' ');
        QVERIFY2(blank != std::string::npos, line.c_str());
        for (const std::string& number : {numbers.substr(0, blank), numbers.substr(blank + 1)}) {
            QVERIFY2(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos,
                     line.c_str());
        }
    }
};

QTEST_MAIN(TestStartupProbe)
#include "tst_startupprobe.moc"
