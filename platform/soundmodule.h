#pragma once
// The sound system, kept in a module of its own that is loaded the first time sound is
// needed: the media libraries are large, and most runs never play a sound, so the program
// starts without them.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace rollvane {

// One media player for one sound file. Implemented by the module; plain C++ so that the
// module needs nothing from the program.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // An absolute local path (never a URL).
    virtual void setSource(const QString& absolutePath) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Holds the sound where it is; play goes on from there.
    virtual void pause() { stop(); }
    virtual bool isPlaying() const = 0;
    virtual qint64 position() const = 0; // milliseconds
    // Called when the media back end cannot play the source.
    virtual void setFailureHandler(std::function<void(const QString&)> handler) = 0;
};

// What the module exports, under the C name below.
struct SoundModuleApi {
    int version;
    int (*countOutputs)();
    SoundBackend* (*createBackend)();
};
constexpr int SoundModuleVersion = 2;
#define ROLLVANE_SOUND_MODULE_ENTRY "rollvane_sound_module"

// Where the module is looked for, in order: the library folder of the install the program
// runs from (<prefix>/lib/rollvane beside <prefix>/bin), the program's own folder, and the
// library folder of the prefix it was built for. Never a build folder, which may be
// anyone's to write to, nor the current folder.
QStringList SoundModuleCandidates(const QString& programFolder);
// Loads the module from `path` alone. For tests, whose programs live in folders of their
// own inside the build tree; call before the first sound.
void UseSoundModuleAt(const QString& path);

// The module's functions, loading it on first use; null when it cannot be loaded (the
// reason is written once to standard error).
const SoundModuleApi* SoundModule();

// What the windows ask of the sound system. The program passes the module's own down from
// its window flow; tests where sound itself is not under test pass a fake.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // How many sound output devices there are (0 = none, also when there is no module).
    virtual int outputCount() = 0;
    // A media player, or null when there is no sound system.
    virtual std::unique_ptr<SoundBackend> createBackend() = 0;
};

// The sound system of the module above, loaded the first time it is asked anything.
SoundSystem& ModuleSoundSystem();

} // namespace rollvane
