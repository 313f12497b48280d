// SPDX-License-Identifier: GPL-3.0-or-later
// The program's memory over a long session: the main window on the delivered list, exercise
// after exercise (each question drawn, a wrong answer typed into every field and judged, its
// explanation opened and closed, each end-of-exercise box shown and closed with its OK button,
// then Nouveau), with the resident and the anonymous memory printed at some exercises and
// against their value at exercise 250. Figures are printed, never judged.
// Runs on the platform Qt picks; bench/memory/run.sh runs it on a private Xvfb server, where the
// buttons of a message box carry their icons as on a desktop (on the offscreen platform they
// carry none).
//   bench_exercises [EXERCISES]   (default 5000)
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "ui/adj.h"
#include "ui/desktop.h"
#include "ui/iconstyle.h"

namespace {

constexpr int kBaseline = 250;

// A field of /proc/self/status, in kB.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

bool Reported(int exercise, int last) {
    if (exercise == 1 || exercise == kBaseline || exercise == last)
        return true;
    return exercise % (exercise < 1000 ? 250 : 1000) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const int exercises = argc > 1 ? std::atoi(argv[1]) : 5000;
    QApplication application(argc, argv);
    // As the program starts.
    SetUpDesktop();
    UseIconStyle();

    QTemporaryDir folder;
    QFile::copy(QStringLiteral(FLEXALIA_SHARE "/adjectifs.txt"), folder.filePath("adjectifs.txt"));
    QDir::setCurrent(folder.path());
    std::mt19937 generator(1);
    TfAdj window(
        [&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(generator); });
    window.show();
    QApplication::processEvents();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("btQuestion"));
    auto* newExercise = window.findChild<QAction*>(QStringLiteral("mExerciseNew"));
    auto* explain = window.findChild<QAction*>(QStringLiteral("mHelpExplain"));
    const QList<QLineEdit*> answers = {window.findChild<QLineEdit*>(QStringLiteral("edAdjFS")),
                                       window.findChild<QLineEdit*>(QStringLiteral("edAdjMP")),
                                       window.findChild<QLineEdit*>(QStringLiteral("edAdjFP"))};

    // Closes the end-of-exercise box with its OK button once it is up and drawn, as a learner
    // who has read it does.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed())
            return;
        closer.stop();
        box->repaint();
        box->button(QMessageBox::Ok)->click();
    });

    std::printf("%-9s %10s %10s %12s %12s\n", "exercise", "RSS kB", "anon kB", "RSS-at-250",
                "anon-at-250");
    long baseRss = 0;
    long baseAnon = 0;
    for (int exercise = 1; exercise <= exercises; ++exercise) {
        newExercise->trigger();
        while (button->isEnabled()) {
            button->click(); // the question
            // Typed as the keyboard types, into each field's undo history.
            for (QLineEdit* answer : answers)
                answer->insert(QStringLiteral("faux"));
            closer.start();  // for the last answer's box
            button->click(); // the answer, wrong
            closer.stop();
            explain->trigger();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
            // What the end of an exercise may have opened for the next step.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!Reported(exercise, exercises))
            continue;
        const long rss = StatusKb("VmRSS");
        const long anon = StatusKb("RssAnon");
        if (exercise == kBaseline) {
            baseRss = rss;
            baseAnon = anon;
        }
        if (exercise < kBaseline)
            std::printf("%-9d %10ld %10ld\n", exercise, rss, anon);
        else
            std::printf("%-9d %10ld %10ld %+12ld %+12ld\n", exercise, rss, anon, rss - baseRss,
                        anon - baseAnon);
        std::fflush(stdout);
    }
    return 0;
}
