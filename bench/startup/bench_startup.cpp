// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program against the floor, a bare Qt window of the same size, and the same
// window with one label, which also starts the fonts.
//
// Each run starts a subject in a process of its own with FLEXALIA_STARTUP_PROBE_FD=3, the write
// end of a pipe. The subject writes "shown <ns> <cpu>" there once its main window has painted and
// its event loop has run dry, then quits. The time to shown runs from just before the fork to
// that monotonic stamp; <cpu> is the processor time the subject had taken by then, which the
// other work on a busy machine disturbs less; the peak resident memory is the child's ru_maxrss
// from wait4. The subjects take turns run by run, after one warm-up round that is not counted,
// on the offscreen platform and on a private Xvfb server when one can be started. The figures
// are printed, never judged. With --baseline, a flexalia_probed built from another commit takes
// its turn as well, on the delivered list, to show what a change did.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "data/adjectives.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* ProbeVariable = "FLEXALIA_STARTUP_PROBE_FD";
constexpr int ProbeFd = 3;
constexpr int StartTimeoutMs = 30000;

struct TOptions {
    int Runs = 21;
    int Entries = 100000;
    std::vector<std::string> Platforms; // empty: offscreen, and xcb on Xvfb when it starts
    std::string Program = FLEXALIA_PROGRAM;
    std::string Floor = FLEXALIA_FLOOR;
    std::string Baseline; // another build of the program to compare with, on the delivered list
    fs::path Share = FLEXALIA_SHARE;
};

struct TSubject {
    std::string Name;
    std::string Program;
    fs::path Folder; // the working directory, where the program finds its files
    std::vector<std::string> Arguments = {};
};

struct TRun {
    double Ms;    // from just before the fork until the window was shown
    double CpuMs; // processor time the subject had taken by then
    long PeakKiB;
};

struct TPlatform {
    std::string Name;
    std::vector<std::string> Environment;
};

// Ends the measurement: main reports the message, stops the X server and removes the folder.
struct TFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) {
    throw TFailure(message);
}

// Set by Ctrl-C or a termination request: the run in progress is ended and the benchmark
// cleans up (its X server, its temporary folder) instead of dying on the spot.
volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnInterrupt(int) {
    Interrupted = 1;
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a waiting poll returns at once
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// The clock the subjects stamp their marker with.
long long MonotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

int ParseCount(std::string_view text, const char* option) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        Fail(std::string(option) + " takes a whole number from 1 up, not \"" + std::string(text) +
             "\"");
    return value;
}

TOptions ParseOptions(int argc, char* argv[]) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: bench_startup [--runs N] [--entries N] [--platform offscreen|xcb]...\n"
                "                     [--program PATH] [--floor PATH] [--baseline PATH] [--share "
                "DIR]\n");
            std::exit(0);
        }
        if (i + 1 >= argc)
            Fail("unknown option or missing value: " + std::string(arg));
        const std::string value = argv[++i];
        if (arg == "--runs")
            options.Runs = ParseCount(value, "--runs");
        else if (arg == "--entries")
            options.Entries = ParseCount(value, "--entries");
        else if (arg == "--platform") {
            if (value != "offscreen" && value != "xcb")
                Fail("--platform takes offscreen or xcb, not \"" + value + "\"");
            options.Platforms.push_back(value);
        } else if (arg == "--program")
            options.Program = value;
        else if (arg == "--floor")
            options.Floor = value;
        else if (arg == "--baseline")
            options.Baseline = value;
        else if (arg == "--share")
            options.Share = value;
        else
            Fail("unknown option: " + std::string(arg));
    }
    return options;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        Fail("cannot write " + path.string());
}

// The delivered list's lines before its first entry, then its entry lines over and over until
// `entries` lines stand: the same words, codes and remarks as a teacher's long list would have.
// Which line is an entry is the reader's to say.
std::string MakeLargeList(const std::string& delivered, int entries, int& deliveredEntries) {
    std::vector<std::string> header;
    std::vector<std::string> lines;
    flexalia::TAdjectives list;
    std::int32_t count = 0;
    std::int32_t irregular = 0;
    flexalia::ParseAdjectives(delivered, list, count, irregular,
                              [&](const flexalia::TListLine& line) {
                                  if (line.Kind == flexalia::TLineKind::Entry)
                                      lines.emplace_back(line.Text);
                                  else if (lines.empty())
                                      header.emplace_back(line.Text);
                              });
    deliveredEntries = static_cast<int>(lines.size());
    if (lines.empty())
        Fail("the delivered list has no entry to repeat");
    std::string out;
    for (const std::string& line : header)
        out.append(line).push_back('\n');
    for (int i = 0; i < entries; ++i)
        out.append(lines[static_cast<std::size_t>(i) % lines.size()]).push_back('\n');
    return out;
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "flexalia-startup-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        Fail(ErrnoText("mkdtemp"));
    return pattern;
}

// The environment of every subject: ours without the variables that choose a platform or a
// display, plus the platform's own and the probe's descriptor.
std::vector<std::string> BaseEnvironment(const fs::path& runtime) {
    std::vector<std::string> out;
    bool haveRuntime = false;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        const std::string_view name = text.substr(0, text.find('='));
        if (name == "QT_QPA_PLATFORM" || name == "DISPLAY" || name == "WAYLAND_DISPLAY" ||
            name == ProbeVariable)
            continue;
        haveRuntime = haveRuntime || name == "XDG_RUNTIME_DIR";
        out.emplace_back(text);
    }
    // Qt warns on every start without one; a private folder keeps the subjects' output quiet.
    if (!haveRuntime)
        out.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    out.push_back(std::string(ProbeVariable) + "=" + std::to_string(ProbeFd));
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Places `fd` at `target` in a child about to exec, without close-on-exec.
void PlaceFd(int fd, int target) {
    if (fd == target)
        ::fcntl(fd, F_SETFD, 0);
    else
        ::dup2(fd, target);
}

// Reads one line from `fd` within `timeoutMs`; empty when the writer closed or time ran out.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return {};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR && !Interrupted)
            continue;
        if (ready <= 0)
            return {};
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR && !Interrupted)
            continue;
        if (n <= 0)
            return {};
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

std::string Tail(const fs::path& path) {
    std::string text = ReadFile(path);
    if (text.size() > 2000)
        text.erase(0, text.size() - 2000);
    return text;
}

TRun StartOnce(const TSubject& subject, const TPlatform& platform, const fs::path& errors) {
    std::vector<std::string> args{subject.Program};
    args.insert(args.end(), subject.Arguments.begin(), subject.Arguments.end());
    std::vector<std::string> env = platform.Environment;
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    int marker[2];
    if (::pipe2(marker, O_CLOEXEC) != 0)
        Fail(ErrnoText("pipe2"));
    const int errorFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (errorFd < 0 || nullFd < 0)
        Fail(ErrnoText("open"));

    const long long start = MonotonicNs();
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail(ErrnoText("fork"));
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // nothing outlives an interrupted benchmark
        if (::chdir(subject.Folder.c_str()) != 0)
            ::_exit(126);
        ::dup2(nullFd, 0);
        ::dup2(nullFd, 1);
        ::dup2(errorFd, 2);
        PlaceFd(marker[1], ProbeFd);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(marker[1]);
    ::close(errorFd);
    ::close(nullFd);

    const std::string line = ReadLine(marker[0], StartTimeoutMs);
    ::close(marker[0]);
    long long shownNs = 0;
    long long cpuNs = 0;
    bool shown = line.starts_with("shown ");
    if (shown) {
        const char* const end = line.data() + line.size();
        const auto [next, error] = std::from_chars(line.data() + 6, end, shownNs);
        shown = error == std::errc() && next < end && *next == ' ' &&
                std::from_chars(next + 1, end, cpuNs).ec == std::errc();
    }
    if (!shown)
        ::kill(pid, SIGKILL);
    // Waited for even when interrupted, so that no subject is left behind.
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            Fail(ErrnoText("wait4"));
    }
    if (Interrupted)
        Fail("interrupted");
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFEXITED(status)
                                    ? "exit status " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status));
        const bool killed = !shown && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        Fail(subject.Name + " on " + platform.Name +
             (shown    ? " did not end cleanly after showing its window (" + how + ")"
              : killed ? " showed no window within " + std::to_string(StartTimeoutMs / 1000) + " s"
                       : " ended without showing its window (" + how + ")") +
             "; its error output:\n" + Tail(errors));
    }
    return {static_cast<double>(shownNs - start) / 1e6, static_cast<double>(cpuNs) / 1e6,
            usage.ru_maxrss};
}

// A private X server on the first free display; its number, or nothing when none started.
struct TXvfb {
    pid_t Pid = -1;
    std::string Display;
};
void StopXvfb(TXvfb& server);

struct TXvfbGuard {
    TXvfb& Server;
    ~TXvfbGuard() { StopXvfb(Server); }
};

struct TTempGuard {
    fs::path Folder;
    ~TTempGuard() {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
};

TXvfb StartXvfb() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nullFd = ::open("/dev/null", O_RDWR);
        if (nullFd >= 0) {
            ::dup2(nullFd, 0);
            ::dup2(nullFd, 1);
            ::dup2(nullFd, 2);
        }
        PlaceFd(fds[1], ProbeFd);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    const std::string number = ReadLine(fds[0], 10000);
    ::close(fds[0]);
    int display = -1;
    if (number.empty() ||
        std::from_chars(number.data(), number.data() + number.size(), display).ec != std::errc()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return {};
    }
    return {pid, ":" + std::to_string(display)};
}

void StopXvfb(TXvfb& server) {
    if (server.Pid <= 0)
        return;
    ::kill(server.Pid, SIGTERM);
    ::waitpid(server.Pid, nullptr, 0);
    server.Pid = -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MiB(double kib) {
    return kib / 1024.0;
}

struct TSummary {
    double MedianMs, MinMs, MaxMs, MedianCpuMs, MedianMiB;
};

TSummary Summarise(const std::vector<TRun>& runs) {
    std::vector<double> ms, cpu, mib;
    for (const TRun& run : runs) {
        ms.push_back(run.Ms);
        cpu.push_back(run.CpuMs);
        mib.push_back(MiB(static_cast<double>(run.PeakKiB)));
    }
    return {Median(ms), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), Median(cpu), Median(mib)};
}

// A target of a comparison, printed beside its figure with whether the figure meets it.
std::string Target(double figure, std::optional<double> target, const char* format) {
    if (!target)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, format, *target);
    return std::string(" (target ") + text + (figure <= *target ? ", met)" : ", missed)");
}

// How `subject` compares with `base`: time to shown and processor time as ratios, peak memory
// as a difference.
void PrintComparison(const char* what, const TSummary& subject, const TSummary& base,
                     std::optional<double> timeTarget = {},
                     std::optional<double> memoryTarget = {}) {
    const double time = subject.MedianMs / base.MedianMs;
    const double memory = subject.MedianMiB - base.MedianMiB;
    std::printf("  %-26s time %.2fx%s, processor time %.2fx, memory %+.1f MiB%s\n", what, time,
                Target(time, timeTarget, "%.2fx").c_str(), subject.MedianCpuMs / base.MedianCpuMs,
                memory, Target(memory, memoryTarget, "%+.2f MiB").c_str());
}

// The subjects in the order Run gives them: the two floors, the program on the delivered list
// and on the long list, and the baseline program when there is one.
void Measure(const std::vector<TSubject>& subjects, const TPlatform& platform, int runs,
             const fs::path& errors) {
    std::vector<std::vector<TRun>> results(subjects.size());
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t s = 0; s < subjects.size(); ++s) {
            const TRun run = StartOnce(subjects[s], platform, errors);
            if (round > 0) // round 0 warms the caches
                results[s].push_back(run);
        }
    }
    std::printf("\nplatform %s (%d runs each, medians)\n", platform.Name.c_str(), runs);
    std::printf("  %-30s %9s %9s %9s %9s %14s\n", "subject", "shown ms", "min ms", "max ms",
                "cpu ms", "peak RSS MiB");
    std::vector<TSummary> sums;
    for (std::size_t s = 0; s < subjects.size(); ++s) {
        sums.push_back(Summarise(results[s]));
        const TSummary& m = sums.back();
        std::printf("  %-30s %9.1f %9.1f %9.1f %9.1f %14.1f\n", subjects[s].Name.c_str(),
                    m.MedianMs, m.MinMs, m.MaxMs, m.MedianCpuMs, m.MedianMiB);
    }
    const TSummary &floor = sums[0], &label = sums[1], &program = sums[2], &large = sums[3];
    // The bare window never draws text, so it never starts the fonts; the window with one label
    // is the floor that a window drawing text can reach.
    PrintComparison("flexalia / floor:", program, floor, 1.5, 5e6 / (1 << 20));
    PrintComparison("flexalia / floor + label:", program, label, 1.10, 2.0);
    PrintComparison("long list / delivered:", large, program, 1.2);
    if (sums.size() > 4)
        PrintComparison("flexalia / baseline:", program, sums[4]);
}

int Run(const TOptions& options) {
    CatchInterrupts();
    for (const std::string& path : {options.Program, options.Floor})
        if (::access(path.c_str(), X_OK) != 0)
            Fail(path + " is not an executable; build the release preset first");
    if (!options.Baseline.empty() && ::access(options.Baseline.c_str(), X_OK) != 0)
        Fail(options.Baseline + " is not an executable");

    const TTempGuard temp{MakeTempFolder()};
    const fs::path runtime = temp.Folder / "runtime";
    const fs::path large = temp.Folder / "list";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directory(large);

    int deliveredEntries = 0;
    const std::string list =
        MakeLargeList(ReadFile(options.Share / "adjectifs.txt"), options.Entries, deliveredEntries);
    WriteFile(large / "adjectifs.txt", list);
    for (const char* help : {"help1.txt", "help2.txt"})
        fs::copy_file(options.Share / help, large / help);

    const std::string delivered = std::to_string(deliveredEntries) + " entries";
    std::vector<TSubject> subjects{
        {"floor (bare QMainWindow)", options.Floor, options.Share},
        {"floor + one label", options.Floor, options.Share, {"--label"}},
        {"flexalia, " + delivered, options.Program, options.Share},
        {"flexalia, " + std::to_string(options.Entries) + " entries", options.Program, large},
    };
    if (!options.Baseline.empty())
        subjects.push_back({"baseline, " + delivered, options.Baseline, options.Share});
    std::printf("Start-up until the main window has painted and the event loop is idle\n");
    std::printf("delivered list: %s; long list: %d entries, %.1f MB, the delivered entries "
                "repeated\n",
                (options.Share / "adjectifs.txt").c_str(), options.Entries,
                static_cast<double>(list.size()) / 1e6);
    std::printf("peak RSS is wait4's ru_maxrss; 1 MB = 1 000 000 bytes, 1 MiB = 1 048 576 bytes\n");

    const fs::path errors = temp.Folder / "stderr.txt";
    std::vector<std::string> platforms = options.Platforms;
    const bool chosen = !platforms.empty();
    if (!chosen)
        platforms = {"offscreen", "xcb"};
    for (const std::string& name : platforms) {
        TPlatform platform{name, BaseEnvironment(runtime)};
        platform.Environment.push_back("QT_QPA_PLATFORM=" + name);
        TXvfb server;
        const TXvfbGuard stop{server};
        if (name == "xcb") {
            server = StartXvfb();
            if (server.Pid <= 0) {
                if (chosen)
                    Fail("no Xvfb server could be started for --platform xcb");
                std::printf("\nplatform xcb: skipped, no Xvfb server could be started\n");
                continue;
            }
            platform.Name = "xcb on Xvfb " + server.Display;
            platform.Environment.push_back("DISPLAY=" + server.Display);
        }
        std::fflush(stdout);
        Measure(subjects, platform, options.Runs, errors);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 2;
    }
}
