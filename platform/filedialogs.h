#pragma once
// The file dialogs' filter lists, given as pairs of description and pattern separated by
// "|" ("All Files (*.*)|*.*|rvs Files (*.rvs)|*.rvs").

#include <QString>
#include <QStringList>

class QFileDialog;

namespace rollvane {

// Gives `dialog` the list with entry `filterIndex` (counted from 1) selected. A "*.*"
// pattern lists every file, with or without a dot in its name, as script authors expect.
void SetFileFilters(QFileDialog& dialog, const QString& filterList, int filterIndex);

// What a name a file dialog gave back may stand for that Qt cannot name. Qt holds names as
// UTF-8 text: a file or folder whose name is not valid UTF-8 is listed with U+FFFD in place
// of each bad byte, and that name given back to the system opens or replaces another file
// (one whose name holds a real U+FFFD), or none. The full name of the first file or folder
// on the way to `path` whose own name is not valid UTF-8 and reads as the chosen one, its
// bytes escaped (".../bad\xff.rvs"); empty when the name stands for no other file.
[[nodiscard]] QString NameQtCannotHold(const QString& path);

} // namespace rollvane
