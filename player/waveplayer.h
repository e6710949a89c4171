#pragma once
// Wave1: the player's WAV player. It is given a file name and the commands 1 (play) and
// 4 (stop). A file that cannot be played is never reported to the user and never holds
// up the roll; it is noted once on standard error.

#include "core/buttonbar/soundoutput.h"
#include "core/model/soundfilename.h"
#include "platform/soundmodule.h"

#include <QObject>
#include <QString>

#include <memory>

namespace rollvane {

class WavePlayer : public QObject, public SoundOutput {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
    Q_PROPERTY(int Command READ command WRITE setCommand)
public:
    enum CommandValue { PlayCommand = 1, StopCommand = 4 };

    explicit WavePlayer(SoundSystem& sound, QObject* parent = nullptr);
    ~WavePlayer() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString& fileName) override;
    // The folder of the script file the sound file name came from (see ResolveSoundFile
    // in platform/dialogfolder.h).
    void setScriptFolder(const QString& folder);
    int command() const { return command_; }
    // 1 plays, 4 stops; other values are ignored.
    void setCommand(int command);

    void play() override;
    void stop() override;
    void pause() override;

    bool isPlaying() const override;
    // Position in the sound in milliseconds.
    qint64 position() const;

signals:
    // The current file could not be played (already noted on standard error).
    void failed(const QString& reason);

private:
    void ensurePlayer();
    void noteFailure(const QString& reason);

    SoundSystem& sound_;
    QString fileName_;
    QString scriptFolder_;
    QString loadedFile_;
    int command_ = 0;
    bool noted_ = false;
    std::unique_ptr<SoundBackend> player_;
};

} // namespace rollvane
