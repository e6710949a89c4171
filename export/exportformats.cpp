#include "export/exportformats.h"

#include <QStringList>

namespace rollvane {

namespace {
// A GIF's frame times are whole hundredths of a second, and browsers stretch times below
// two hundredths to ten: these rates play as made.
constexpr int GifRates[] = {50, 25, 20, 10};

// Channel counts as bits of ExportFormatInfo::soundChannelCounts.
constexpr unsigned Channels(int from, int to) {
    unsigned bits = 0;
    for (int n = from; n <= to; ++n)
        bits |= 1u << n;
    return bits;
}
constexpr unsigned AnyChannels = ~0u;
// AAC's channel configurations have no 7 channels: FFmpeg's encoder takes them but writes
// a stream that decoders give out with no layout.
constexpr unsigned AacChannels = Channels(1, 8) & ~(1u << 7);

// H.264's largest level (6.2) holds at most 139,264 macroblocks a frame (8192x4352).
constexpr qint64 MostH264Macroblocks = 139264;

// The memory coefficients are fitted to what exports of 0.3 s took at 2048x2048 and
// 4096x4096 and checked at the largest sizes (see the README), rounded up.
constexpr ExportFormatInfo Formats[] = {
    {.format = ExportFormat::Mp4,
     .name = "MP4 (H.264)",
     .suffix = "mp4",
     .muxer = "mp4",
     .muxerOptions = "movflags=+faststart", // playable while it downloads
     .videoEncoder = "libx264",
     .pixelFormat = "yuv420p",
     .yuv = true,
     .evenSize = true,
     .keyframeSeconds = 2,
     .interlacedRows = 4, // each field's 4:2:0 chroma rows whole
     .mostMacroblocks = MostH264Macroblocks,
     .soundEncoder = "aac",
     .deepSoundEncoder = "aac",
     .soundBitRatePerChannel = 128000,
     .soundChannelCounts = AacChannels,
     .exactSoundTimescale = true,
     .baseMiB = 100,
     .bytesPerPixel = 25},
    {.format = ExportFormat::Mov,
     .name = "QuickTime (ProRes 4444)",
     .suffix = "mov",
     .muxer = "mov",
     .videoEncoder = "prores_ks",
     .pixelFormat = "yuva444p10le",
     .alphaPixelFormat = "yuva444p10le",
     .yuv = true,
     .interlacedRows = 2,
     // ProRes at 4K takes about three frames' making at a time to keep its threads busy.
     .mostLargeFrameMakers = 3,
     .soundEncoder = "pcm_s16le",
     .deepSoundEncoder = "pcm_s24le",
     .soundChannelCounts = AnyChannels,
     .exactSoundTimescale = true,
     .baseMiB = 100,
     .bytesPerPixel = 16,
     .bytesPerPixelPerEncoderThread = 28},
    {.format = ExportFormat::Webm,
     .name = "WebM (VP9)",
     .suffix = "webm",
     .muxer = "webm",
     .videoEncoder = "libvpx-vp9",
     // With alpha libvpx runs a second encoder, and takes twice the memory: only when
     // transparent, and then in a pass of its own.
     .pixelFormat = "yuv420p",
     .alphaPixelFormat = "yuva420p",
     .alphaPassOfItsOwn = true,
     .yuv = true,
     .evenSize = true,
     .keyframeSeconds = 2,
     .soundEncoder = "libopus",
     .deepSoundEncoder = "libopus",
     .soundRate = 48000, // Opus runs at 48 kHz
     .soundBitRatePerChannel = 80000,
     .soundChannelCounts = Channels(1, 8),
     .baseMiB = 450,
     .bytesPerPixel = 155},
    {.format = ExportFormat::Gif,
     .name = "GIF",
     .suffix = "gif",
     .muxer = "gif",
     .muxerOptions = "loop=0", // for ever
     .videoEncoder = "gif",
     .pixelFormat = "pal8",
     .defaultRate = 25,
     .rates = GifRates,
     .baseMiB = 80,
     .bytesPerPixel = 10},
    {.format = ExportFormat::PngSequence,
     .name = "PNG sequence",
     .suffix = "png",
     .sequence = true,
     .videoEncoder = "png",
     .pixelFormat = "rgba",
     .alphaPixelFormat = "rgba",
     .baseMiB = 100,
     .bytesPerPixel = 20,
     .bytesPerPixelPerEncoderThread = 7},
};

constexpr bool InOrder() {
    for (int i = 0; i < int(std::size(Formats)); ++i)
        if (int(Formats[i].format) != i)
            return false;
    return true;
}
static_assert(InOrder(), "the table is indexed by ExportFormat");
} // namespace

std::span<const ExportFormatInfo> ExportFormats() {
    return Formats;
}

const ExportFormatInfo& FormatInfo(ExportFormat format) {
    return Formats[int(format)];
}

const ExportFormatInfo* FormatOfSuffix(const QString& suffix) {
    for (const ExportFormatInfo& f : Formats)
        if (f.muxer && suffix.compare(QLatin1String(f.suffix), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString ContainerSuffixes() {
    QStringList suffixes;
    for (const ExportFormatInfo& f : Formats)
        if (f.muxer)
            suffixes << QLatin1Char('.') + QLatin1String(f.suffix);
    return suffixes.join(QStringLiteral(", "));
}

} // namespace rollvane
