// The yardstick: a bare Qt program that shows one empty window of the editor's size.

#include "bench/startup/firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    QWidget window;
    window.resize(317, 374);
    window.show();
    return app.exec();
}
