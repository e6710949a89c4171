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

// The file a stored sound file name stands for: an absolute name as it is; a relative one
// from the folder of the script file it came from, or, for a script never saved or
// loaded (empty `scriptFolder`), from the user's documents folder. Never from the
// current folder, which depends on where the program was started.
QString ResolveSoundFile(const QString& stored, const QString& scriptFolder);

} // namespace rollvane
