// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the least a Qt Widgets program does to show a window of
// the main window's size (815 x 374 client area plus the menu bar), with the same start-up marker
// linked in.
// With --label it also shows one line of text at the program's size, which is what it costs to
// start the fonts at all.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QString>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(815, 399);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("Les terminaisons de l’adjectif."), &window);
        QFont font = label->font();
        font.setPixelSize(17);
        label->setFont(font);
        window.setCentralWidget(label);
    }
    window.show();
    return QApplication::exec();
}
