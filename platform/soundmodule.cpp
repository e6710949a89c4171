#include "platform/soundmodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace rollvane {

namespace {

QStringList moduleCandidates() {
    // Fixed places only: where the program was installed, then the build tree.
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../lib/rollvane/librollvane_sound.so");
    candidates << QStringLiteral(ROLLVANE_SOUND_MODULE_INSTALLED)
               << QStringLiteral(ROLLVANE_SOUND_MODULE_BUILT);
    return candidates;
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
    std::fprintf(stderr, "rollvane: the sound module cannot be loaded, sound is off:%s\n",
                 reasons.isEmpty() ? " not found" : qPrintable(reasons));
    return nullptr;
}

} // namespace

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
