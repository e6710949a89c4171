#pragma once
// What the button bar needs of the WAV player: a file name, the play and stop commands, and
// whether a sound is playing (so that a stop reaches it after the sound was switched off).

#include <QString>

namespace rollvane {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void setFileName(const QString& fileName) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Holds the sound where it is, so that the next play goes on from there. An output
    // that cannot hold a sound stops it.
    virtual void pause() { stop(); }
    virtual bool isPlaying() const = 0;
};

} // namespace rollvane
