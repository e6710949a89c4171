#pragma once
// Where the file dialogs start: the folder of the script last loaded or saved, else the
// user's documents folder. The window flow keeps one for the whole run and hands it to
// the windows with file dialogs.

#include <QString>

namespace rollvane {

class DialogFolder {
public:
    QString startFolder() const;
    // The folder of the script last loaded or saved; empty before the first.
    QString scriptFolder() const { return last_; }
    // Remembers the folder of a script that was just loaded or saved.
    void rememberScript(const QString& scriptPath);

private:
    QString last_;
};

} // namespace rollvane
