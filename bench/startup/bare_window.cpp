// The yardstick: a bare Qt program that shows one empty window of the editor's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(317, 374);
    window.show();
    return app.exec();
}
