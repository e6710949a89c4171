// The program's own start-up, as main() does it, ending once the first window shows.

#include "app/windowflow.h"
#include "bench/startup/firstexpose.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    rollvane::PrepareEnvironment();
    QApplication app(argc, argv);
    QuitOnFirstExpose quit;
    app.installEventFilter(&quit);
    rollvane::PrepareApplication(app);
    rollvane::WindowFlow flow;
    flow.start();
    return app.exec();
}
