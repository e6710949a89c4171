/*
 * Forwards each sound request to a function table exported by a shared library, fetched through
 * SoundModule() at every call, and reports no outputs and no player when that table is null.
 */
#include "platform/soundmodule.h"

#include "platform/modulelibrary.h"

#include <QCoreApplication>

namespace rollvane {

namespace {
const QString& soundModuleName() {
    static const QString name = QStringLiteral("librollvane_sound.so");
    return name;
}
} // namespace

QStringList SoundModuleCandidates(const QString& programFolder) {
    return ModuleCandidates(programFolder, soundModuleName());
}

void UseSoundModuleAt(const QString& path) {
    UseModuleAt(soundModuleName(), path);
}

const SoundModuleApi* SoundModule() {
    // The cast is unchecked, so a change to the layout of SoundModuleApi needs a new
    // SoundModuleVersion, built into both program and module.
    return static_cast<const SoundModuleApi*>(
        LoadModule(soundModuleName(), ROLLVANE_SOUND_MODULE_ENTRY, SoundModuleVersion,
                   QCoreApplication::translate("rollvane::ModuleLibrary", "the sound module"),
                   QCoreApplication::translate("rollvane::ModuleLibrary", ", sound is off")));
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
        // The caller owns the player the module made with new; deleting it runs the module's code
        // through SoundBackend's virtual destructor.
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
