#pragma once
// Wave1: the player's WAV player. It is given a file name and the commands 1 (play) and
// 4 (stop). A file that cannot be played is never reported to the user and never holds
// up the roll; it is noted once on standard error.

#include "core/buttonbar/soundoutput.h"
#include "platform/soundmodule.h"

#include <QObject>
#include <QString>

#include <memory>

namespace rollvane {

// The file a stored sound file name stands for: an absolute name as it is; a relative one
// from the folder of the script file it came from, or, for a script never saved or
// loaded (empty `scriptFolder`), from the user's documents folder. Never from the
// current folder, which depends on where the program was started.
QString ResolveSoundFile(const QString& stored, const QString& scriptFolder);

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
    // The folder of the script file the sound file name came from (see ResolveSoundFile).
    void setScriptFolder(const QString& folder);
    int command() const { return command_; }
    // 1 plays, 4 stops; other values are ignored.
    void setCommand(int command);

    void play() override;
    void stop() override;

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
