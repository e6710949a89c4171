#pragma once
// What the button bar needs of the WAV player: a file name and the play and stop commands.

#include <QString>

namespace rollvane {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void setFileName(const QString& fileName) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

} // namespace rollvane
