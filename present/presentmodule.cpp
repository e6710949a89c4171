// The presentation module's entry: presentations for the program's window flow, and the
// --present command.

#include "present/presentmodule.h"

#include "app/presentcommand.h"
#include "player/waveplayer.h"
#include "present/presenter.h"

#include <QPointer>

namespace rollvane {
namespace {

class Session final : public PresentationSession {
public:
    Session(const Script& script, QScreen* screen, SoundSystem& sound, const QString& scriptFolder,
            std::function<void()> finished) {
        // Made without a parent because the presenter, its later owner, takes it as a constructor
        // argument and so must come second.
        auto* wave = new WavePlayer(sound);
        wave->setScriptFolder(scriptFolder);
        presenter_ = new Presenter(script, screen, Presenter::Drawing::Automatic,
                                   SystemMonotonicClock(), wave);
        // The presentation's own WAV player goes with it.
        wave->setParent(presenter_);
        // With the presenter as context object too, deleting it drops the connection, and the
        // callback can't run afterwards.
        QObject::connect(presenter_, &Presenter::finished, presenter_, std::move(finished));
    }
    ~Session() override { delete presenter_; }
    void start() override {
        if (presenter_)
            presenter_->start();
    }
    void finish() override {
        if (presenter_)
            presenter_->finish();
    }
    Presenter* presenter() override { return presenter_; }

private:
    // Becomes null by itself when the presenter is destroyed elsewhere, hence the checks in
    // start() and finish(); the destructor's delete then does nothing, and presenter() returns
    // null.
    QPointer<Presenter> presenter_;
};

PresentationSession* CreateSession(const Script& script, QScreen* screen, SoundSystem& sound,
                                   const QString& scriptFolder, std::function<void()> finished) {
    return new Session(script, screen, sound, scriptFolder, std::move(finished));
}

} // namespace
} // namespace rollvane

// C linkage keeps the exported name unmangled, matching the string in
// ROLLVANE_PRESENT_MODULE_ENTRY.
extern "C" Q_DECL_EXPORT const rollvane::PresentModuleApi* rollvane_present_module() {
    // Static, so the returned pointer outlives the call.
    static const rollvane::PresentModuleApi api = {
        rollvane::PresentModuleVersion, rollvane::RunPresentCommand, rollvane::CreateSession};
    return &api;
}
