#pragma once
// The program's own diagnostics, by area: what it tells the user on standard error while
// it goes on (the sound file cannot be played, the window manager cannot keep the player
// above, OpenGL is drawn in software). Logged in categories "rollvane.AREA", so that
// QT_LOGGING_RULES can silence one ("rollvane.sound=false") and the handler can tell them
// from Qt's own messages; a command's failure is no diagnostic and goes through
// PrintFailure.

#include <QLoggingCategory>

namespace rollvane {

Q_DECLARE_LOGGING_CATEGORY(lcExport)   // rollvane.export
Q_DECLARE_LOGGING_CATEGORY(lcPresent)  // rollvane.present
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // rollvane.platform: windows and the window manager
Q_DECLARE_LOGGING_CATEGORY(lcSound)    // rollvane.sound

// What becomes of Qt's own messages: passed on to the handler installed before, or, on a
// command line, kept back but for the critical ones (shown as the program's lines).
enum class QtMessages { PassOn, OnlyCritical };

// Installs the message handler: a message of the program's categories is one line
// "rollvane: MESSAGE" on standard error, escaped as TerminalLine does; Qt's are handled
// as `qt` says. Returns the handler it replaced (for a test to put back).
QtMessageHandler ShowProgramMessages(QtMessages qt);

} // namespace rollvane
