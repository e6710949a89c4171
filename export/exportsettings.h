#pragma once
// What an export is asked to make: the output and its format, the frame size and rate,
// how the roll moves, the background and the sound.

#include "core/model/result.h"
#include "export/exportformats.h"

#include <QSize>
#include <QString>

namespace rollvane {

enum class ExportMotion { PlayerSpeed, Duration, FitSound };
enum class ExportBackground { Black, Transparent };
// Whether the last area stands still at the end: for a number of seconds, or for what a
// running time leaves once the roll has brought it to the frame's centre.
enum class ExportHold { None, Seconds, Rest };
// Progressive frames, or two fields a frame, the top or the bottom one first in time.
enum class ExportFields { Progressive, TopFirst, BottomFirst };

struct FrameRate {
    int num = 30;
    int den = 1;
    double value() const { return double(num) / den; }
    bool operator==(const FrameRate&) const = default;
};

struct ExportSettings {
    QString output;
    QSize size{1920, 1080};
    FrameRate rate;
    ExportMotion motion = ExportMotion::PlayerSpeed;
    double durationSeconds = 0; // with ExportMotion::Duration
    ExportHold hold = ExportHold::None;
    double holdSeconds = 0;    // with ExportHold::Seconds
    double fadeOutSeconds = 0; // the picture (and the sound) fade out over the last ones
    ExportFields fields = ExportFields::Progressive;
    ExportBackground background = ExportBackground::Black;
    bool sound = true;    // the script's sound, when it is on and the format carries sound
    QString scriptFolder; // where a relative sound file name is found (see ResolveSoundFile)
    QString scriptFile;   // the script's own file, if any: never replaced by the output
    // A transparent VP9 picture and its alpha plane coded at once, by FFmpeg's own two
    // encoders alive together, instead of in two passes: twice the memory. Only for the
    // benchmark and the tests, to compare with.
    bool alphaInOnePass = false;
};

// Each parser fails with what was wrong.
// "1920x1080" (or "1920X1080").
Result ParseFrameSize(const QString& text, QSize& size);
// 23.976, 24, 25, 29.97, 30, 50, 59.94, 60 in any decimal spelling (29.970, 25.0), any
// other whole number up to 240, or N/M; kept exact (30000/1001) and reduced.
Result ParseFrameRate(const QString& text, FrameRate& rate);
// Seconds, more than 0 and at most 24 hours.
Result ParseDuration(const QString& text, double& seconds);
// "black" or "transparent".
Result ParseBackground(const QString& text, ExportBackground& background);
// The format by the output's name: .mp4, .mov, .webm, .gif; a name with a %0Nd pattern
// (ending in .png or in no extension) or without an extension (or ending in a slash) is
// a PNG sequence.
Result FormatOfOutput(const QString& output, ExportFormat& format);
// The file name of a numbered image sequence: BEFORE, the frame number (%d, %Nd padded
// with spaces, %0Nd with zeros, N at most 9), AFTER; "%%" stands for one "%".
struct SequencePattern {
    QString before;
    QString after;
    int width = 1;
    bool zeros = false;
    // The name of image `index`.
    QString name(int index) const;
};
// Reads `fileName` as a sequence pattern. `numbered` says whether it holds a frame number;
// it fails when it holds one that cannot be used (two numbers, a width above 9, a lone %).
Result ParseSequencePattern(const QString& fileName, SequencePattern& pattern, bool& numbered);

// Whether the settings can be made in that format (size, background, rate).
Result CheckSettings(const ExportSettings& settings, ExportFormat format);

// The rate as people write it: "29.97", "24".
QString FrameRateText(FrameRate rate);

} // namespace rollvane
