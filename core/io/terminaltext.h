#pragma once
// Text bound for a terminal (standard error): what a file or a path holds is shown as its
// literal characters and can neither move the cursor, retitle the window, cut the line
// short nor break it in two.

#include <QByteArray>
#include <QString>

namespace rollvane {

// A path or a file's text as a message quotes it: whole up to 200 characters, longer ones
// cut there with an ellipsis, so that one line stays one line a terminal can show.
[[nodiscard]] QString Shortened(const QString& text);

// UTF-8 for one line of a terminal. Control characters are shown escaped ("\n", "\t",
// "\x1b", "\x00"; "\u0085" above ASCII), and so are the characters that break a line or
// reorder the text around them (U+2028, U+202E, ...); bytes that are not UTF-8 are shown
// as "\xNN". Everything else is kept as it is.
[[nodiscard]] QByteArray TerminalLine(const QByteArray& utf8);
[[nodiscard]] QByteArray TerminalLine(const QString& text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no encoded surrogates), so
// that a QString holds them exactly and gives back the same bytes.
[[nodiscard]] bool IsValidUtf8(const QByteArray& bytes);

// The one way a command reports what went wrong: one line "rollvane: WHAT: why" on
// standard error (without WHAT when it is empty), everything escaped as TerminalLine
// does. WHAT as bytes is shown as it came (a name that is not UTF-8 as "\xff").
void PrintFailure(const QString& what, const QString& why);
void PrintFailure(const QByteArray& what, const QString& why);
// A line of a command's output on standard output, escaped in the same way.
void PrintLine(const QString& line);

} // namespace rollvane
