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

} // namespace rollvane
