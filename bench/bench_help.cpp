// SPDX-License-Identifier: GPL-3.0-or-later
// How long a help command takes, from the menu's call to the help window's first paint of the
// new text: the delivered grammar help, and files of the largest size allowed, in lines, as one
// line of words and as one endless word. The window is closed between runs, as a learner does.
// Figures are printed, never judged. Runs on the offscreen platform unless a display is set.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

#include "ui/help.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;

// Notes the memo's paints.
class TPaintSeen : public QObject {
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Seen = true;
        return false;
    }
};

QByteArray LargestFile(const char* piece, bool lines) {
    const auto size = static_cast<qsizetype>(kHelpSizeLimit);
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; bytes.size() < size; ++i) {
        bytes += piece;
        if (lines)
            bytes += QByteArray::number(i) + "\r\n";
    }
    bytes.truncate(size);
    return bytes;
}

// Milliseconds from the help command to the end of the first paint after it.
double TimeOneShow(TfHelp& help, TPaintSeen& paints) {
    help.hide();
    QCoreApplication::processEvents();
    paints.Seen = false;
    const Clock::time_point start = Clock::now();
    help.ShowHelpText(QStringLiteral("help1.txt"));
    while (!paints.Seen)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "bench_help: no temporary folder to work in\n");
        return 1;
    }

    QFile delivered(QStringLiteral(FLEXALIA_SHARE "/help1.txt"));
    if (!delivered.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_help: cannot read the delivered help1.txt\n");
        return 1;
    }
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const std::vector<TCase> cases = {
        {"delivered help1.txt", delivered.readAll()},
        {"largest, lines of 30 characters", LargestFile("une ligne d'aide, numéro ", true)},
        {"largest, one line of words", LargestFile("mot ", false)},
        {"largest, one endless word", LargestFile("x", false)},
    };

    TfHelp help;
    TPaintSeen paints;
    help.findChild<QPlainTextEdit*>(QStringLiteral("edHelp"))
        ->viewport()
        ->installEventFilter(&paints);
    std::printf("help command to first paint, %d runs each, platform %s\n", kRuns,
                qPrintable(QGuiApplication::platformName()));
    for (const TCase& c : cases) {
        QFile file(QStringLiteral("help1.txt"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(c.Bytes) != c.Bytes.size()) {
            std::fprintf(stderr, "bench_help: cannot write the test file\n");
            return 1;
        }
        file.close();
        std::vector<double> times;
        try {
            for (int run = 0; run < kRuns; ++run)
                times.push_back(TimeOneShow(help, paints));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "bench_help: %s: %s\n", c.Name, error.what());
            return 1;
        }
        std::sort(times.begin(), times.end());
        std::printf("  %-34s %8lld bytes   median %8.1f ms   min %8.1f ms   max %8.1f ms\n", c.Name,
                    static_cast<long long>(c.Bytes.size()), times[times.size() / 2], times.front(),
                    times.back());
    }
    return 0;
}
