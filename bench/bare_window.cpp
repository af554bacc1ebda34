// The least a Qt 6 Widgets program does to show a main window of the size
// of ours (714 x 531): the natural limit of the start-up benchmark.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(714, 531);
    window.show();
    return app.exec();
}
