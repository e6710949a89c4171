#include "platform/modulelibrary.h"

#include "core/io/terminaltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <cstdio>

namespace rollvane {

namespace {
// What a module that does not load says to the user, in the user's language.
struct ModuleText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ModuleLibrary)
};

struct Modules {
    QMutex lock;
    QHash<QString, QString> chosen;     // file name -> the one path tests gave
    QHash<QString, const void*> loaded; // file name -> its table (null: cannot load)
};

Modules& modules() {
    static Modules m;
    return m;
}

} // namespace

QStringList ModuleCandidates(const QString& programFolder, const QString& fileName) {
    QStringList candidates;
    if (!programFolder.isEmpty())
        candidates << QDir::cleanPath(programFolder + QStringLiteral("/../lib/rollvane/") +
                                      fileName)
                   << QDir::cleanPath(programFolder + u'/' + fileName);
    candidates << QDir::cleanPath(QStringLiteral(ROLLVANE_MODULE_FOLDER_INSTALLED) + u'/' +
                                  fileName);
    candidates.removeDuplicates();
    return candidates;
}

void UseModuleAt(const QString& fileName, const QString& path) {
    Modules& m = modules();
    QMutexLocker locker(&m.lock);
    m.chosen.insert(fileName, path);
}

const void* LoadModule(const QString& fileName, const char* entry, int version, const QString& what,
                       const QString& consequence) {
    Modules& m = modules();
    QMutexLocker locker(&m.lock);
    if (const auto found = m.loaded.constFind(fileName); found != m.loaded.constEnd())
        return found.value();
    const QStringList candidates =
        m.chosen.contains(fileName)
            ? QStringList{m.chosen.value(fileName)}
            : ModuleCandidates(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QString(),
                               fileName);
    QString reasons;
    const void* table = nullptr;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        auto* library = new QLibrary(path); // kept loaded for the rest of the run
        // Its libraries join the program's as if linked in (only the entry of the module
        // itself is visible), so that a library preloaded into the program still sees
        // what comes after it.
        library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
        using Entry = const void* (*)();
        if (auto resolved = reinterpret_cast<Entry>(library->resolve(entry))) {
            const void* api = resolved();
            if (api && *static_cast<const int*>(api) == version) {
                table = api;
                break;
            }
            reasons += QLatin1Char(' ') + ModuleText::tr("%1 is of another version").arg(path);
        } else {
            reasons += QStringLiteral(" ") + library->errorString();
        }
        library->unload();
        delete library;
    }
    if (!table)
        PrintFailure(
            QString(),
            ModuleText::tr("%1 cannot be loaded").arg(what) + consequence + QLatin1Char(':') +
                (reasons.isEmpty() ? QLatin1Char(' ') + ModuleText::tr("not found") : reasons));
    m.loaded.insert(fileName, table);
    return table;
}

} // namespace rollvane
