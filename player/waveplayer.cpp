#include "player/waveplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <cstdio>

namespace rollvane {

WavePlayer::WavePlayer(QObject* parent)
    : QObject(parent) {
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
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error != QMediaPlayer::NoError)
                    noteFailure(text.isEmpty() ? QStringLiteral("cannot be played") : text);
            });
}

void WavePlayer::noteFailure(const QString& reason) {
    if (noted_)
        return;
    noted_ = true;
    std::fprintf(stderr, "rollvane: sound file \"%s\": %s\n",
                 QFile::encodeName(fileName_).constData(), reason.toLocal8Bit().constData());
    std::fflush(stderr);
    emit failed(reason);
}

void WavePlayer::play() {
    if (fileName_.isEmpty())
        return;
    // Always a local path: a script may come from anyone, so its sound file is never
    // taken as a URL.
    const QFileInfo info(fileName_);
    if (!info.exists() || !info.isFile()) {
        noteFailure(QStringLiteral("no such file"));
        return;
    }
    if (!info.isReadable()) {
        noteFailure(QStringLiteral("not readable"));
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        noteFailure(QStringLiteral("no sound output device"));
        return;
    }
    ensurePlayer();
    if (loadedFile_ != fileName_) {
        loadedFile_ = fileName_;
        player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    if (player_->playbackState() != QMediaPlayer::PlayingState)
        player_->play();
}

void WavePlayer::stop() {
    // Stopping rewinds: the next play starts from the beginning.
    if (player_)
        player_->stop();
}

bool WavePlayer::isPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 WavePlayer::position() const {
    return player_ ? player_->position() : 0;
}

} // namespace rollvane
