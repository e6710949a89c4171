#include "app/windowflow.h"

#include "app/platform/procedures.h"
#include "model/script.h"

#include <QApplication>

namespace rollvane {

WindowFlow::WindowFlow(QObject* parent)
    : QObject(parent) {}

WindowFlow::~WindowFlow() { delete editor_; }

void WindowFlow::start() {
    Script& script = TheScript();
    script.AreaCount = 1;
    if (script.ScrollInterval == 0)
        script.ScrollInterval = 100;
    auto* editor = new QWidget;
    editor->setObjectName(QStringLiteral("Setup"));
    editor->setWindowTitle(QStringLiteral("Set-Up"));
    editor->setFixedSize(317, 374);
    editor_ = editor;
    CenterWindow(editor);
    MakeTopmost(editor, -1);
    editor->show();
}

void WindowFlow::openFile(const QString&) {}

void WindowFlow::exitProgram() { QApplication::quit(); }

} // namespace rollvane
