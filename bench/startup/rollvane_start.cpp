// The program's own start-up, as main() does it, ending once its first window is painted.

#include "app/windowflow.h"
#include "bench/startup/firstpaint.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    rollvane::PrepareEnvironment();
    QApplication app(argc, argv);
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    rollvane::PrepareApplication(app);
    rollvane::WindowFlow flow;
    flow.start();
    return app.exec();
}
