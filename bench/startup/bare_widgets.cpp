// A third yardstick: what Qt itself costs for the controls the editor shows, without any
// of the program's code. The same kinds of widgets in the same places (the editor's own
// layout table), the Fusion style and the bold sans-serif font the editor uses: six
// labels, a plain text box with its scroll bar, eight push buttons and four empty boxes
// where the editor has its pictures.

#include "editor/setuplayout.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>

namespace {
QWidget* Placed(QWidget* w, const char* name) {
    w->setGeometry(rollvane::setup::Find(name)->rect.toPixels());
    return w;
}
QFont Sans(double points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(Sans(8.25));
    QWidget window;
    window.setFixedSize(317, 374);
    window.setWindowTitle(QStringLiteral("Set-Up"));
    Placed(new QLabel(QStringLiteral("Script Area 1"), &window), "Label2")->setFont(Sans(13.5));
    auto* text = new QPlainTextEdit(&window);
    text->setFrameShape(QFrame::NoFrame);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Placed(text, "Text1");
    auto* box = new QLabel(&window);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    Placed(box, "Label1");
    Placed(new QLabel(QStringLiteral("Alignment"), &window), "Label3")->setFont(Sans(9.75));
    for (const char* name :
         {"TextJustify0", "TextJustify1", "TextJustify2", "Picture3", "Picture4"}) {
        auto* picture = new QLabel(&window);
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
        Placed(picture, name);
    }
    Placed(new QLabel(QStringLiteral("Current File:"), &window), "Label5");
    Placed(new QLabel(QStringLiteral("New"), &window), "Label4");
    const char* const buttons[][2] = {{"Command4", "New"},      {"Command1", "Play"},
                                      {"Command2", "Save"},     {"Command7", "Load"},
                                      {"Command8", "Settings"}, {"Command6", "Help"},
                                      {"Command5", "About"},    {"Command3", "Exit"}};
    for (const auto& b : buttons)
        Placed(new QPushButton(QLatin1String(b[1]), &window), b[0]);
    window.show();
    return app.exec();
}
