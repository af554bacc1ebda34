// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The least a Qt 6 Widgets program does to show a main window of the size
// of ours (714 x 531): the natural limit of the start-up benchmark. With
// --text-and-menu it also shows one label and a menu bar of two entries, the
// least a window with text and a menu pays (the font database, the menu
// bar's style icons).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text-and-menu") == 0) {
        auto* label = new QLabel(QStringLiteral("Общая длина= 0"), &window);
        label->move(5, 30);
        window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
        window.menuBar()->addAction(QStringLiteral("About"));
    }
    window.resize(714, 531);
    window.show();
    return app.exec();
}
