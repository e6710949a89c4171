#pragma once
// The script's WAV file, read through FFmpeg and resampled to what an encoder or the sound
// output takes: the one reader for the export and the player.

#include "core/model/result.h"

#include <QByteArray>
#include <QString>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace rollvane {

class SoundReader {
public:
    SoundReader() = default;
    ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    // Opens the file and finds its sound; the message says what was wrong.
    Result open(const QString& path);
    double seconds() const { return seconds_; }
    int sampleRate() const;
    int channels() const;
    // The file's channels, in FFmpeg's order (the default for their number when the file
    // does not say which they are).
    AVChannelLayout channelLayout() const;
    AVSampleFormat sampleFormat() const;

    // Resampling to this; call once, before read().
    Result setOutput(const AVChannelLayout& layout, AVSampleFormat format, int rate);
    // Fills `frame` (format, layout and rate as set, nb_samples allocated) with the next
    // samples of the file; silence once the file has ended.
    Result read(AVFrame* frame, int samples);
    // Appends up to `samples` further samples to `to`, interleaved (a packed output format
    // only); fewer, and then none, once the file has ended.
    Result append(QByteArray& to, int samples);
    // Every sample of the file has been read.
    bool finished() const;
    // The sound from `fromSeconds` on fades linearly to silence over `seconds`; call
    // before setOutput().
    void setFadeOut(double fromSeconds, double seconds);

private:
    Result decodeMore();
    void applyFade(AVFrame* frame, int samples);

    QString path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* decoded_ = nullptr;
    AVSampleFormat outFormat_ = AV_SAMPLE_FMT_NONE;
    int outChannels_ = 0;
    int stream_ = -1;
    bool ended_ = false;
    double seconds_ = 0;
    long long position_ = 0; // samples read
    double fadeFromSeconds_ = -1;
    double fadeSeconds_ = 0;
    long long fadeFrom_ = -1; // in samples at the output's rate
    long long fadeLength_ = 0;
};

// FFmpeg's message for an error code.
QString AvError(int code);

// How the reader's messages begin, in the user's language and with the space after it:
// "the sound file NAME " and "the sound of NAME ", NAME as shown. What follows is the
// reason alone, for a caller that names the file its own way.
QString SoundFileLead(const QString& shownName);
QString SoundOfLead(const QString& shownName);

} // namespace rollvane
