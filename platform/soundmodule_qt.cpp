// The sound module: Qt Multimedia behind the plain interface of soundmodule.h.

#include "platform/soundmodule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace rollvane {
namespace {

// Plays a local file through QMediaPlayer and offers that as a table of plain functions. A caller
// fetches the table from the exported function, then creates backends through it. Playback errors
// travel back through the handler given to setFailureHandler().
class MediaPlayerBackend final : public SoundBackend {
public:
    MediaPlayerBackend() {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             // With no handler set the error is dropped; one without text is
                             // passed on as "cannot be played".
                             if (error != QMediaPlayer::NoError && failed_)
                                 failed_(text.isEmpty() ? QStringLiteral("cannot be played")
                                                        : text);
                         });
    }
    ~MediaPlayerBackend() override { player_.stop(); }

    void setSource(const QString& absolutePath) override {
        player_.setSource(QUrl::fromLocalFile(absolutePath));
    }
    void play() override { player_.play(); }
    void stop() override { player_.stop(); }
    void pause() override { player_.pause(); }
    // False while paused, not only when stopped.
    bool isPlaying() const override {
        return player_.playbackState() == QMediaPlayer::PlayingState;
    }
    qint64 position() const override { return player_.position(); }
    void setFailureHandler(std::function<void(const QString&)> handler) override {
        failed_ = std::move(handler);
    }

private:
    // Declared before player_, so it is destroyed after the player that uses it.
    QAudioOutput output_;
    QMediaPlayer player_;
    std::function<void(const QString&)> failed_;
};

int countOutputs() {
    return int(QMediaDevices::audioOutputs().size());
}
// Nothing here keeps the pointer: deleting the backend falls to the caller.
SoundBackend* createBackend() {
    return new MediaPlayerBackend;
}

const SoundModuleApi api{SoundModuleVersion, &countOutputs, &createBackend};

} // namespace
} // namespace rollvane

// C linkage keeps the name unmangled, so it can be looked up as written. The table is static and
// must not be freed.
extern "C" Q_DECL_EXPORT const rollvane::SoundModuleApi* rollvane_sound_module() {
    return &rollvane::api;
}
