#pragma once
// The formats an export writes, one entry each: what the format is called and named by,
// the container, codecs and pixel formats it is written with, what it can carry and the
// limits it has. What differs between formats is read from here, never decided by a
// switch elsewhere. FFmpeg's own names (of muxers, encoders and pixel formats), so that
// the table needs no FFmpeg: the editor's dialog reads it too.

#include <QString>
#include <QtGlobal>

#include <span>

namespace rollvane {

enum class ExportFormat { Mp4, Mov, Webm, Gif, PngSequence };

struct ExportFormatInfo {
    ExportFormat format;
    const char* name;      // as the messages call it
    const char* suffix;    // of the output's name; of each image's for a sequence
    bool sequence = false; // one image file a frame, written without a container

    // The picture.
    const char* muxer = nullptr;            // FFmpeg's container, null for a sequence
    const char* muxerOptions = "";          // "key=value:key=value"
    const char* videoEncoder = nullptr;     // FFmpeg's encoder
    const char* pixelFormat = nullptr;      // the encoder's pixel format over black
    const char* alphaPixelFormat = nullptr; // over a transparent background; null: never
    bool alphaPassOfItsOwn = false;         // the alpha plane coded in a first pass of its
                                            // own (see alphapackets.h): frames made twice
    bool yuv = false;                       // BT.709 Y'CbCr in limited range; else sRGB, full range
    bool evenSize = false;                  // 4:2:0 colour: width and height must be even
    int keyframeSeconds = 0;                // at most this far between key frames; 0: the encoder's
    int interlacedRows = 0;                 // interlaced, the height is a multiple of it; 0: never
    qint64 mostMacroblocks = 0;             // of 16x16 pixels a frame (the codec's largest level)
    int mostLargeFrameMakers = 1;           // threads making frames above 1920x1200, at most

    // The rates: the default, and the only ones taken (whole numbers) if not any.
    int defaultRate = 30;
    std::span<const int> rates = {};

    // The sound; no encoder: carries none.
    const char* soundEncoder = nullptr;
    const char* deepSoundEncoder = nullptr; // for samples of more than 16 bits
    int soundRate = 0;                      // written at; 0: the file's own, where the encoder
                                            // takes it, else CommonSoundRate
    int soundBitRatePerChannel = 0;         // 0: the codec's own (PCM)
    unsigned soundChannelCounts = 0;        // bit n: n channels kept as they are, where the
                                            // encoder opens with them; others mixed to stereo
    bool exactSoundTimescale = false;       // edit lists in a time scale of a sample and a frame

    // The memory an export takes at its peak: what the program takes before the first
    // frame, bytes a pixel for the frames in flight and the encoder, and bytes a pixel for
    // each of the encoder's own frame threads (see EncoderFrameThreads).
    int baseMiB = 0;
    int bytesPerPixel = 0;
    int bytesPerPixelPerEncoderThread = 0;

    bool alpha() const { return alphaPixelFormat != nullptr; }
    bool carriesSound() const { return soundEncoder != nullptr; }
    bool interlaces() const { return interlacedRows > 0; }
};

// The rate a sound is written at where its own is not one the encoder takes.
constexpr int CommonSoundRate = 48000;
// The smallest and the largest width and height of every format.
constexpr int MinFrameSide = 16;
constexpr int MaxFrameSide = 8192;

// Every format, in ExportFormat's order.
std::span<const ExportFormatInfo> ExportFormats();
const ExportFormatInfo& FormatInfo(ExportFormat format);
// The format with a container whose suffix `suffix` is (in any case); null if none.
const ExportFormatInfo* FormatOfSuffix(const QString& suffix);
// ".mp4, .mov, .webm, .gif": the suffixes of the formats with a container, for messages.
QString ContainerSuffixes();

} // namespace rollvane
