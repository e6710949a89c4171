#include "platform/soundmodule.h"

#include "core/model/terminaltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace rollvane {

namespace {

QString& chosenModule() {
    static QString path;
    return path;
}

QStringList moduleCandidates() {
    if (!chosenModule().isEmpty())
        return {chosenModule()};
    return SoundModuleCandidates(
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

const SoundModuleApi* loadModule() {
    QString reasons;
    for (const QString& path : moduleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        auto* library = new QLibrary(path); // kept loaded for the rest of the run
        using Entry = const SoundModuleApi* (*)();
        if (auto entry = reinterpret_cast<Entry>(library->resolve(ROLLVANE_SOUND_MODULE_ENTRY))) {
            const SoundModuleApi* api = entry();
            if (api && api->version == SoundModuleVersion)
                return api;
        }
        reasons += QStringLiteral(" ") + library->errorString();
        delete library;
    }
    std::fprintf(stderr, "rollvane: %s\n",
                 TerminalLine(QStringLiteral("the sound module cannot be loaded, sound is off:") +
                              (reasons.isEmpty() ? QStringLiteral(" not found") : reasons))
                     .constData());
    return nullptr;
}

} // namespace

QStringList SoundModuleCandidates(const QString& programFolder) {
    const QString name = QStringLiteral("librollvane_sound.so");
    QStringList candidates;
    if (!programFolder.isEmpty())
        candidates << QDir::cleanPath(programFolder + QStringLiteral("/../lib/rollvane/") + name)
                   << QDir::cleanPath(programFolder + u'/' + name);
    candidates << QStringLiteral(ROLLVANE_SOUND_MODULE_INSTALLED);
    candidates.removeDuplicates();
    return candidates;
}

void UseSoundModuleAt(const QString& path) {
    chosenModule() = path;
}

const SoundModuleApi* SoundModule() {
    static const SoundModuleApi* api = loadModule();
    return api;
}

namespace {
class ModuleSound final : public SoundSystem {
public:
    int outputCount() override {
        const SoundModuleApi* api = SoundModule();
        return api ? api->countOutputs() : 0;
    }
    std::unique_ptr<SoundBackend> createBackend() override {
        const SoundModuleApi* api = SoundModule();
        return std::unique_ptr<SoundBackend>(api ? api->createBackend() : nullptr);
    }
};
} // namespace

SoundSystem& ModuleSoundSystem() {
    // Stateless: the module it reaches is the one loaded for the whole process.
    static ModuleSound sound;
    return sound;
}

} // namespace rollvane
