// SPDX-License-Identifier: GPL-3.0-or-later
#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr const char* ProbeVariable = "FLEXALIA_STARTUP_PROBE_FD";

std::int64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void WriteMarker(int fd) {
    // The steady clock of the whole system, which the benchmark also reads before it starts the
    // program, and the processor time this process has taken, all its threads together.
    const std::string line = "shown " + std::to_string(Nanoseconds(CLOCK_MONOTONIC)) + " " +
                             std::to_string(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Waits for the first paint of a main window. Painting happens only once the window is exposed,
// so a zero timer started then fires after the paint and everything already queued behind it.
class TStartupProbe : public QObject {
public:
    explicit TStartupProbe(int fd) : Fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Fired_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QMainWindow*>(watched)) {
            Fired_ = true;
            QTimer::singleShot(0, this, [this] {
                QCoreApplication::instance()->removeEventFilter(this);
                WriteMarker(Fd_);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    int Fd_;
    bool Fired_ = false;
};

} // namespace

int StartupProbeDescriptor(const char* value) {
    if (value == nullptr)
        return -1;
    const std::string_view text(value);
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (error != std::errc() || end != text.data() + text.size() || fd < 3)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ((flags & O_ACCMODE) != O_WRONLY && (flags & O_ACCMODE) != O_RDWR))
        return -1;
    return fd;
}

void ArmStartupProbe() {
    const char* value = std::getenv(ProbeVariable);
    if (value == nullptr || QCoreApplication::instance() == nullptr)
        return;
    const int fd = StartupProbeDescriptor(value);
    if (fd < 0) {
        std::fprintf(stderr, "%s ignored: not an open writable descriptor from 3 up\n",
                     ProbeVariable);
        return;
    }
    auto* probe = new TStartupProbe(fd);
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

// Runs from the constructor of the application object, before any window exists, so that the
// probed program is the program's own main, unchanged.
Q_COREAPP_STARTUP_FUNCTION(ArmStartupProbe)
