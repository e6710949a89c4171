/*
 * Sorts every Qt message by its category: the program's own become failure lines, whatever their
 * severity, and the others follow the mode last set. That mode and the handler to pass on to are
 * shared state of the file, set by the installing function and read by the handler.
 */
#include "core/io/programlog.h"

#include "core/io/terminaltext.h"

#include <cstring>

namespace rollvane {

// Information and above: a debug line of the program is not shown unless asked for.
Q_LOGGING_CATEGORY(lcExport, "rollvane.export", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPresent, "rollvane.present", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "rollvane.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "rollvane.sound", QtInfoMsg)

namespace {

QtMessages qtMessages = QtMessages::PassOn;
QtMessageHandler passTo = nullptr;

bool IsProgramCategory(const char* category) {
    return category && std::strncmp(category, "rollvane.", 9) == 0;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsProgramCategory(context.category)) {
        PrintFailure(QString(), message);
        return;
    }
    if (qtMessages == QtMessages::PassOn) {
        if (passTo)
            passTo(type, context, message);
        return;
    }
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintFailure(QString(), message);
}

} // namespace

QtMessageHandler ShowProgramMessages(QtMessages qt) {
    qtMessages = qt;
    const QtMessageHandler previous = qInstallMessageHandler(&Handle);
    // A second call gets Handle back as the previous handler; kept in passTo, it would call itself
    // without end.
    if (previous != &Handle)
        passTo = previous;
    return previous;
}

} // namespace rollvane
