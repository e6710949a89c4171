#pragma once
// The program's words in the user's language: its own translations (built into it) and
// Qt's for its dialogs, for the locale of the environment (LANG, LC_ALL, LANGUAGE).

#include <QString>

class QCoreApplication;

namespace rollvane {
// `folder` holds rollvane_LANG.qm (the program's own resources unless a test says).
void InstallTranslations(QCoreApplication& app,
                         const QString& folder = QStringLiteral(":/translations"));
} // namespace rollvane
