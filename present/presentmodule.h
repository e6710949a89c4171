#pragma once
// What the presentation module gives the program. The presentation, with OpenGL and its
// drivers, lives in a module loaded the first time a roll is presented, so that opening
// the editor loads none of it.

#include <QString>

#include <functional>

class QScreen;

namespace rollvane {

class Presenter;
class SoundSystem;
struct Script;

// One presentation, made by the module.
class PresentationSession {
public:
    // Deletes the presentation at once (its window, its sound).
    virtual ~PresentationSession() = default;
    // Shows it full screen and starts the roll and the sound.
    virtual void start() = 0;
    // Leaves: the sound stops, the window goes, `finished` follows.
    virtual void finish() = 0;
    // The presenter itself, for tests that drive it through the program's window flow.
    virtual Presenter* presenter() = 0;
};

struct PresentModuleApi {
    int version;
    // rollvane --present SCRIPT [--screen N] [--hold]: the exit status.
    int (*presentCommand)(const QString& scriptPath, int screen, bool holdCard);
    // A presentation of `script` on `screen`, its sound played through `sound`;
    // `finished` is called (from the event loop) when it ends: Escape, or the screen
    // unplugged. A relative sound file name is found from `scriptFolder`.
    PresentationSession* (*createSession)(const Script& script, QScreen* screen, SoundSystem& sound,
                                          const QString& scriptFolder,
                                          std::function<void()> finished);
};
constexpr int PresentModuleVersion = 1;
#define ROLLVANE_PRESENT_MODULE_ENTRY "rollvane_present_module"

} // namespace rollvane
