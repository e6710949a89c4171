#include "player/waveplayer.h"

#include "core/io/programlog.h"
#include "core/io/wholefile.h"
#include "core/model/soundfilename.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace rollvane {

WavePlayer::WavePlayer(SoundSystem& sound, QObject* parent)
    : QObject(parent)
    , sound_(sound) {
    setObjectName(QStringLiteral("Wave1"));
}

WavePlayer::~WavePlayer() {
    // The sound ends with its player.
    if (player_)
        player_->stop();
}

void WavePlayer::setFileName(const QString& fileName) {
    if (fileName != fileName_)
        noted_ = false;
    fileName_ = fileName;
}

void WavePlayer::setScriptFolder(const QString& folder) {
    if (folder != scriptFolder_)
        noted_ = false;
    scriptFolder_ = folder;
}

void WavePlayer::setCommand(int command) {
    command_ = command;
    if (command == PlayCommand)
        play();
    else if (command == StopCommand)
        stop();
}

void WavePlayer::ensurePlayer() {
    if (player_)
        return;
    // Created on first use: a script without sound never starts the media back end.
    player_ = sound_.createBackend();
    if (!player_)
        return;
    QPointer<WavePlayer> self(this);
    player_->setFailureHandler([self](const QString& reason) {
        if (self)
            self->noteFailure(reason);
    });
}

void WavePlayer::noteFailure(const QString& reason) {
    if (noted_)
        return;
    noted_ = true;
    // The name comes from a script file: shown literally, on one line.
    qCWarning(lcSound).noquote() << tr("sound file \"%1\": %2").arg(fileName_, reason);
    emit failed(reason);
}

void WavePlayer::play() {
    if (fileName_.isEmpty())
        return;
    // Always a local path: a script may come from anyone, so its sound file is never
    // taken as a URL.
    const QString path = ResolveSoundFile(fileName_, scriptFolder_);
    // Only a regular file is ever opened: a FIFO would block the player.
    if (const QString kind = NonRegularKind(path); !kind.isEmpty()) {
        noteFailure(WavePlayer::tr("%1, not a sound file").arg(kind));
        return;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        noteFailure(WavePlayer::tr("no such file"));
        return;
    }
    if (!info.isReadable()) {
        noteFailure(WavePlayer::tr("not readable"));
        return;
    }
    // Counted before the first sound only: asking the server at every press could hold a
    // press up; a server lost later is reported by the sound's back end itself.
    if (!player_ && sound_.outputCount() == 0) {
        noteFailure(WavePlayer::tr("no sound output device"));
        return;
    }
    ensurePlayer();
    if (!player_) {
        noteFailure(WavePlayer::tr("no sound system"));
        return;
    }
    if (loadedFile_ != path) {
        loadedFile_ = path;
        player_->setSource(path);
    }
    if (!player_->isPlaying())
        player_->play();
}

void WavePlayer::stop() {
    // Stopping rewinds: the next play starts from the beginning.
    if (player_)
        player_->stop();
}

void WavePlayer::pause() {
    // The next play goes on where the sound was held.
    if (player_)
        player_->pause();
}

bool WavePlayer::isPlaying() const {
    return player_ && player_->isPlaying();
}

qint64 WavePlayer::position() const {
    return player_ ? player_->position() : 0;
}

} // namespace rollvane
