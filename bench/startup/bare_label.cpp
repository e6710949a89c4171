// A second yardstick: the bare window with one line of text, which has to start the
// font system as every window with text does.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Script Area 1"));
    window.resize(317, 374);
    window.show();
    return app.exec();
}
