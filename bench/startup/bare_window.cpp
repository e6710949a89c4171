// The yardstick: a bare Qt program that shows one empty window.

#include "bench/startup/firstexpose.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitOnFirstExpose quit;
    app.installEventFilter(&quit);
    QWidget window;
    window.resize(317, 374);
    window.show();
    return app.exec();
}
