// The export against the encoder it feeds. In one run:
//  - 10 s of a 15-area roll at 1920x1080, 30 fps, to H.264: the whole export against the
//    export's own encoder set-up (same options, same threads) fed the identical frames made
//    beforehand, writing and syncing the file as the export does (the encoding limit), in
//    interleaved pairs. Goal: the export's median at most 1.15 times the encoder alone
//    (frames are made on other cores while it encodes);
//  - PNG images at 1920x1080 with alpha: the whole export, its own encoder set-up fed the
//    identical frames made beforehand, and FFmpeg's png encoder with automatic threads fed
//    the same frames, in interleaved triples;
//  - making one frame at 1080p (drawing, then conversion to the encoder's 4:2:0): goal at
//    most 2 ms;
//  - peak memory of an export at 3840x2160, for two running times: goal at most 300 MiB
//    and no growth with the running time;
//  - frames per second and times real time of every format;
//  - the peak memory of every format at 2048x2048 against the estimate an export is
//    refused by when the process may have less: goal, the peak below the estimate.
//
// Usage: bench_export [--quick] [--strict] [--pairs]   (--quick: a few frames of each, as
// the test command runs it; --strict: exit 1 when a goal is missed; --pairs: only the
// H.264 pairs and the PNG rounds)

#include "core/io/wholefile.h"
#include "core/model/script.h"
#include "core/style/scriptstyle.h"
#include "export/exporter.h"
#include "export/framemaker.h"
#include "export/framememory.h"
#include "export/mediawriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

using namespace rollvane;

namespace {

Script FifteenAreas() {
    Script s;
    ResetScript(s);
    s.AreaCount = MaxAreas;
    s.ScrollInterval = 100;
    const char* roles[] = {"Directed by", "Produced by", "Written by", "Music by",  "Camera",
                           "Editing",     "Sound",       "Costumes",   "Lighting",  "Make-up",
                           "Stunts",      "Catering",    "Cast",       "Thanks to", "THE END"};
    for (int n = 1; n <= MaxAreas; ++n) {
        ScriptArea& a = s.area(n);
        a.Text = QString::fromLatin1(roles[n - 1]) +
                 QStringLiteral("\r\nAlexandra Featherstonehaugh\r\nBartholomew Quigley");
        a.FontName = QStringLiteral("Arial");
        a.FontSize = int16_t(n == MaxAreas ? 28 : 14);
        a.Bold = -1;
        a.Alignment = 2;
        a.Colour = n % 2 ? 0xFFFFFF : 0x00D7FF;
    }
    return s;
}

double Seconds(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e9;
}

// The process's own peak (a child's rusage would also count the parent it was forked from).
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

ExportSettings Settings(const QString& out, QSize size, double seconds) {
    ExportSettings s;
    s.output = out;
    s.size = size;
    s.rate = {30, 1};
    s.motion = ExportMotion::Duration;
    s.durationSeconds = seconds;
    return s;
}

// Every frame of the export, made beforehand in the format's pixel format: what the
// encoder alone is fed, frame for frame the same as in the export.
std::vector<AVFrame*> AllFrames(const Script& script, const ExportCheck& check,
                                const ExportSettings& settings) {
    const AVPixelFormat format = PixelFormatFor(check.format, settings.background);
    FrameMaker maker(script, check.plan, settings.size, settings.background);
    FrameConverter converter(settings.size, format, nullptr, check.plan.viewport.toAlignedRect());
    std::vector<AVFrame*> frames;
    for (int k = 0; k < check.plan.frameCount; ++k) {
        AVFrame* f = av_frame_alloc();
        f->width = settings.size.width();
        f->height = settings.size.height();
        f->format = format;
        av_frame_get_buffer(f, 0);
        if (format == AV_PIX_FMT_YUV420P)
            maker.frameYuv420(k, f);
        else
            (void)converter.convert(maker.frame(k), f);
        frames.push_back(f);
    }
    return frames;
}

void FreeFrames(std::vector<AVFrame*>& frames) {
    for (AVFrame*& f : frames)
        av_frame_free(&f);
    frames.clear();
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    const std::size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

// A fresh, empty folder for one run's images (the export's writer never overwrites one).
QString FreshFolder(const QTemporaryDir& dir, const char* name, int run) {
    const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(run));
    QDir().mkpath(folder);
    return folder;
}

int PeakChild(const char* self, QSize size, double seconds,
              const QString& out = QStringLiteral("peak.mp4")) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromLocal8Bit(self),
            {QStringLiteral("--peak"), QString::number(size.width()),
             QString::number(size.height()), QString::number(seconds), out});
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

// A few frames of the roll, made beforehand in the format's pixel format, to feed an
// encoder in turn: what the encoder alone needs, without the frames of a whole export.
std::vector<AVFrame*> MadeFrames(const Script& script, const ExportCheck& check,
                                 const ExportSettings& settings, int count) {
    const AVPixelFormat format = PixelFormatFor(check.format, settings.background);
    FrameMaker maker(script, check.plan, settings.size, settings.background);
    FrameConverter converter(settings.size, format, nullptr, check.plan.viewport.toAlignedRect());
    std::vector<AVFrame*> frames;
    for (int i = 0; i < count + 1; ++i) {
        AVFrame* f = av_frame_alloc();
        f->width = settings.size.width();
        f->height = settings.size.height();
        f->format = format;
        av_frame_get_buffer(f, 0);
        const int k = check.plan.frameCount * (i + 1) / (count + 2);
        if (format == AV_PIX_FMT_YUV420P)
            maker.frameYuv420(k, f);
        else
            (void)converter.convert(maker.frame(k), f);
        if (i == 0) {
            av_frame_free(&f); // the converter's first frame is made whole
            continue;
        }
        frames.push_back(f);
    }
    return frames;
}

struct Encoded {
    double seconds = 0;
    bool ok = false;
};

// The export's own encoder set-up (MediaWriter) fed the made frames in turn.
Encoded EncoderAloneCycling(const ExportCheck& check, const ExportSettings& settings,
                            const std::vector<AVFrame*>& frames) {
    QElapsedTimer t;
    t.start();
    MediaWriter writer;
    const bool images = check.format == ExportFormat::PngSequence;
    const int fd = images ? -1
                          : ::open(QFile::encodeName(settings.output).constData(),
                                   O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Result written = writer.open(settings.output, fd, check.format, settings.background,
                                 settings.size, check.plan.rate, check.plan.frameCount, nullptr);
    for (int k = 0; k < check.plan.frameCount && written; ++k)
        written = writer.write(frames[std::size_t(k) % frames.size()], k);
    if (written)
        written = writer.finish();
    // The export syncs what it wrote before it reports success: so does its yardstick.
    if (fd >= 0)
        (void)SyncAndClose(fd);
    Encoded e{Seconds(t), bool(written)};
    if (!written)
        std::fprintf(stderr, "encoder alone: %s\n", qPrintable(written.error()));
    return e;
}

// prores_ks as FFmpeg sets it up by itself: its default threads (one frame a core).
Encoded ProResDefaultThreads(const ExportCheck& check, const ExportSettings& settings,
                             const std::vector<AVFrame*>& frames) {
    const AVCodec* codec = avcodec_find_encoder_by_name("prores_ks");
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = settings.size.width();
    c->height = settings.size.height();
    c->pix_fmt = AV_PIX_FMT_YUVA444P10LE;
    c->time_base = AVRational{check.plan.rate.den, check.plan.rate.num};
    av_opt_set(c->priv_data, "profile", "4444", 0);
    AVPacket* packet = av_packet_alloc();
    QElapsedTimer t;
    t.start();
    bool ok = avcodec_open2(c, codec, nullptr) == 0;
    for (int k = 0; k <= check.plan.frameCount && ok; ++k) {
        AVFrame* f = k < check.plan.frameCount ? frames[std::size_t(k) % frames.size()] : nullptr;
        if (f)
            f->pts = k;
        ok = avcodec_send_frame(c, f) == 0;
        while (ok && avcodec_receive_packet(c, packet) == 0)
            av_packet_unref(packet);
    }
    Encoded e{Seconds(t), ok};
    av_packet_free(&packet);
    avcodec_free_context(&c);
    return e;
}

// FFmpeg's png encoder as it sets itself up (automatic threads: a frame thread a core and
// one more) with the export's colour tags, fed the same frames; each image written to a
// file of its own, as FFmpeg's image muxer does (without syncing).
Encoded PngAutomaticThreads(const ExportCheck& check, const ExportSettings& settings,
                            const std::vector<AVFrame*>& frames, const QString& folder) {
    const AVCodec* codec = avcodec_find_encoder_by_name("png");
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = settings.size.width();
    c->height = settings.size.height();
    c->pix_fmt = AV_PIX_FMT_RGBA;
    c->time_base = AVRational{check.plan.rate.den, check.plan.rate.num};
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_IEC61966_2_1;
    c->colorspace = AVCOL_SPC_RGB;
    c->color_range = AVCOL_RANGE_JPEG;
    c->thread_count = 0;
    AVPacket* packet = av_packet_alloc();
    QElapsedTimer t;
    t.start();
    bool ok = avcodec_open2(c, codec, nullptr) == 0;
    const auto writeOut = [&] {
        while (ok && avcodec_receive_packet(c, packet) == 0) {
            const QByteArray name =
                QFile::encodeName(folder + QStringLiteral("/%1.png").arg(packet->pts));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            ok = fd >= 0 && ::write(fd, packet->data, std::size_t(packet->size)) == packet->size;
            if (fd >= 0)
                ::close(fd);
            av_packet_unref(packet);
        }
    };
    for (int k = 0; k <= check.plan.frameCount && ok; ++k) {
        AVFrame* f = k < check.plan.frameCount ? frames[std::size_t(k) % frames.size()] : nullptr;
        if (f)
            f->pts = k;
        ok = avcodec_send_frame(c, f) == 0;
        writeOut();
    }
    Encoded e{Seconds(t), ok};
    av_packet_free(&packet);
    avcodec_free_context(&c);
    return e;
}

// libvpx-vp9 opened through libavcodec with `options` (key=value) and fed `frames` in turn
// for `count` frames: the growth of the process's peak (KiB) when the encoder is opened and
// by the end, beside what the process held before (the frames among it).
struct VpxMemory {
    long before = 0, opened = 0, peak = 0;
    bool ok = false;
};

VpxMemory LibvpxAlone(QSize size, bool alpha, const QStringList& options,
                      const std::vector<AVFrame*>& frames, int count) {
    VpxMemory m;
    m.before = PeakKiB();
    const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = size.width();
    c->height = size.height();
    c->pix_fmt = alpha ? AV_PIX_FMT_YUVA420P : AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, 30};
    c->framerate = AVRational{30, 1};
    c->bit_rate = 0;
    c->gop_size = 60;
    AVDictionary* dict = nullptr;
    for (const QString& option : options) {
        const QStringList kv = option.split(QLatin1Char('='));
        av_dict_set(&dict, kv.value(0).toUtf8().constData(), kv.value(1).toUtf8().constData(), 0);
    }
    m.ok = avcodec_open2(c, codec, &dict) == 0 && av_dict_count(dict) == 0;
    av_dict_free(&dict);
    m.opened = PeakKiB() - m.before;
    AVPacket* packet = av_packet_alloc();
    for (int k = 0; k <= count && m.ok; ++k) {
        AVFrame* f = k < count ? frames[std::size_t(k) % frames.size()] : nullptr;
        if (f)
            f->pts = k;
        m.ok = avcodec_send_frame(c, f) == 0;
        while (avcodec_receive_packet(c, packet) == 0)
            av_packet_unref(packet);
    }
    m.peak = PeakKiB() - m.before;
    av_packet_free(&packet);
    avcodec_free_context(&c);
    return m;
}

struct MemoryRow {
    const char* name;
    const char* file;
    ExportBackground background;
    int goalMiB;
    bool alphaInOnePass = false;
};

ExportSettings RowSettings(const QString& folder, const MemoryRow& row, QSize size,
                           double seconds) {
    ExportSettings s = Settings(folder + QLatin1Char('/') + QLatin1String(row.file), size, seconds);
    s.background = row.background;
    s.alphaInOnePass = row.alphaInOnePass;
    return s;
}

struct ChildFigures {
    long peakKiB = 0;
    double seconds = 0; // of the export alone, in the child
};

// In a process of its own: the peak memory (KiB) of the export, or of its encoder alone,
// and the time the export took.
ChildFigures TimedMemoryChild(const char* self, const char* mode, int row, QSize size,
                              double seconds) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromLocal8Bit(self),
            {QLatin1String(mode), QString::number(row), QString::number(size.width()),
             QString::number(size.height()), QString::number(seconds)});
    p.waitForFinished(-1);
    const QStringList figures =
        QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    return {figures.value(0).toLong(), figures.value(1).toDouble()};
}

long MemoryChild(const char* self, const char* mode, int row, QSize size, double seconds) {
    return TimedMemoryChild(self, mode, row, size, seconds).peakKiB;
}

// Rows 2 and 4: a transparent VP9 in its two passes, and as FFmpeg's libvpx encoder codes
// it with both encoders at once (the export's way before).
const MemoryRow MemoryRows[] = {
    {"H.264 .mp4", "m.mp4", ExportBackground::Black, 300},
    {"VP9 .webm", "m.webm", ExportBackground::Black, 300},
    {"VP9 .webm, alpha", "m.webm", ExportBackground::Transparent, 300},
    {"ProRes 4444 .mov, alpha", "m.mov", ExportBackground::Transparent, 800},
    {"VP9 .webm, alpha, one pass", "m.webm", ExportBackground::Transparent, 0, true},
};
constexpr int AlphaTwoPassRow = 2;
constexpr int AlphaOnePassRow = 4;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    av_log_set_level(AV_LOG_ERROR);
    // As the exporting program sets it at its start.
    ReturnFreedFramesToTheSystem();
    const QStringList args = app.arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const bool strict = args.contains(QStringLiteral("--strict"));
    const bool pairsOnly = args.contains(QStringLiteral("--pairs"));
    const Script script = FifteenAreas();
    QTemporaryDir dir;

    if (args.size() >= 5 && args.at(1) == u"--peak") {
        const QSize size(args.at(2).toInt(), args.at(3).toInt());
        const QString out = args.size() >= 6 ? args.at(5) : QStringLiteral("peak.mp4");
        ExportSettings settings = Settings(dir.filePath(out), size, args.at(4).toDouble());
        if (out.endsWith(u".gif"))
            settings.rate = {25, 1};
        const ResultOf<ExportCheck> r = RunExport(script, settings);
        if (!r.ok())
            std::fprintf(stderr, "peak: %s\n", qPrintable(r.error()));
        std::printf("%ld\n", PeakKiB());
        return r.ok() ? 0 : 1;
    }
    // bench_export --libvpx W H alpha(0|1) key=value...: libvpx-vp9 alone, with these
    // options, fed frames of the roll made beforehand.
    if (args.size() >= 5 && args.at(1) == u"--libvpx") {
        const QSize size(args.at(2).toInt(), args.at(3).toInt());
        const bool alpha = args.at(4) == u"1";
        ExportSettings settings = Settings(dir.filePath(QStringLiteral("v.webm")), size, 2);
        settings.background = alpha ? ExportBackground::Transparent : ExportBackground::Black;
        const ExportCheck check = *CheckExport(script, settings);
        std::vector<AVFrame*> frames = MadeFrames(script, check, settings, 4);
        QStringList options = args.mid(5);
        options.removeIf([](const QString& a) { return a.startsWith(u"--"); });
        const VpxMemory m = LibvpxAlone(size, alpha, options, frames, quick ? 4 : 20);
        FreeFrames(frames);
        std::printf("%ld %ld %ld\n", m.before, m.opened, m.peak);
        return m.ok ? 0 : 1;
    }
    if (args.size() >= 6 && (args.at(1) == u"--export-peak" || args.at(1) == u"--alone-peak")) {
        const MemoryRow& row = MemoryRows[args.at(2).toInt()];
        ExportSettings settings = RowSettings(
            dir.path(), row, QSize(args.at(3).toInt(), args.at(4).toInt()), args.at(5).toDouble());
        // In two passes each pass runs one libvpx encoder, as an opaque export does: that
        // is the encoder alone (in one pass it is FFmpeg's two at once).
        if (args.at(1) == u"--alone-peak" && !row.alphaInOnePass &&
            row.background == ExportBackground::Transparent &&
            QLatin1String(row.file).endsWith(u".webm"))
            settings.background = ExportBackground::Black;
        bool ok = false;
        QElapsedTimer t;
        t.start();
        if (args.at(1) == u"--export-peak") {
            const ResultOf<ExportCheck> r = RunExport(script, settings);
            if (!r.ok())
                std::fprintf(stderr, "export: %s\n", qPrintable(r.error()));
            ok = r.ok();
        } else {
            const ExportCheck check = *CheckExport(script, settings);
            std::vector<AVFrame*> frames = MadeFrames(script, check, settings, 2);
            ok = EncoderAloneCycling(check, settings, frames).ok;
            for (AVFrame*& f : frames)
                av_frame_free(&f);
        }
        std::printf("%ld %.3f\n", PeakKiB(), Seconds(t));
        return ok ? 0 : 1;
    }
    bool met = true;
    const bool alphaPassesOnly = args.contains(QStringLiteral("--alpha-passes"));

    // 0. A transparent VP9 in two passes (the alpha plane first) against one pass with
    // FFmpeg's two libvpx encoders at once, at four sizes: the peak and the time of each,
    // in interleaved pairs of processes of their own, each side first in turn.
    if (alphaPassesOnly || (!pairsOnly && !quick)) {
        const QSize sizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}, {4096, 2160}};
        const int pairs = 3;
        const double seconds = 2;
        std::printf("transparent VP9, %.0f s at 30 fps, %d pairs: two passes against one "
                    "(min/median/max)\n",
                    seconds, pairs);
        std::printf("%-10s %-24s %-24s %-20s %-24s %-24s %s\n", "size", "peak MiB, two passes",
                    "peak MiB, one pass", "goal", "time s, two passes", "time s, one pass",
                    "time ratio");
        for (QSize size : sizes) {
            std::vector<double> twoPeak, onePeak, twoTime, oneTime, ratio;
            for (int i = 0; i < pairs; ++i) {
                ChildFigures two, one;
                if (i % 2 == 0) {
                    two =
                        TimedMemoryChild(argv[0], "--export-peak", AlphaTwoPassRow, size, seconds);
                    one =
                        TimedMemoryChild(argv[0], "--export-peak", AlphaOnePassRow, size, seconds);
                } else {
                    one =
                        TimedMemoryChild(argv[0], "--export-peak", AlphaOnePassRow, size, seconds);
                    two =
                        TimedMemoryChild(argv[0], "--export-peak", AlphaTwoPassRow, size, seconds);
                }
                twoPeak.push_back(two.peakKiB / 1024.0);
                onePeak.push_back(one.peakKiB / 1024.0);
                twoTime.push_back(two.seconds);
                oneTime.push_back(one.seconds);
                ratio.push_back(two.seconds / std::max(1e-9, one.seconds));
            }
            const auto text = [](const std::vector<double>& v, const char* format) {
                const Spread sp = SpreadOf(v);
                char buffer[96];
                std::snprintf(buffer, sizeof buffer, format, sp.min, sp.median, sp.max);
                return std::string(buffer);
            };
            const Spread peak = SpreadOf(twoPeak);
            const bool good = peak.max <= 300;
            std::printf(
                "%4dx%-5d %-24s %-24s %-20s %-24s %-24s %s\n", size.width(), size.height(),
                text(twoPeak, "%.0f/%.0f/%.0f").c_str(), text(onePeak, "%.0f/%.0f/%.0f").c_str(),
                good ? "300: met" : "300: MISSED", text(twoTime, "%.2f/%.2f/%.2f").c_str(),
                text(oneTime, "%.2f/%.2f/%.2f").c_str(), text(ratio, "%.2f/%.2f/%.2f").c_str());
            // 4K cannot be met by one libvpx encoder alone (see the README).
            if (size.width() * size.height() <= 1920 * 1080)
                met &= good;
        }
        std::fflush(stdout);
        if (alphaPassesOnly)
            return strict && !met ? 1 : 0;
    }

    // 1. One frame at 1080p: drawing, then conversion.
    if (!pairsOnly) {
        const QSize size(1920, 1080);
        const ExportCheck check =
            *CheckExport(script, Settings(dir.filePath(QStringLiteral("x.mp4")), size, 60));
        FrameMaker maker(script, check.plan, size, ExportBackground::Black);
        AVFrame* f = av_frame_alloc();
        f->width = size.width();
        f->height = size.height();
        f->format = PixelFormatFor(ExportFormat::Mp4, ExportBackground::Black);
        av_frame_get_buffer(f, 0);
        const int frames = quick ? 10 : std::min(600, check.plan.frameCount);
        // Each label's ink is drawn once, when it first enters: that is in the figure.
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < frames; ++k)
            maker.frameYuv420(k * check.plan.frameCount / frames, f);
        const double perFrame = Seconds(t) / frames * 1000;
        // For comparison: the frame as an RGB picture, converted by libswscale.
        FrameConverter converter(size, PixelFormatFor(ExportFormat::Mp4, ExportBackground::Black));
        t.restart();
        for (int k = 0; k < frames; ++k)
            (void)converter.convert(maker.frame(k * check.plan.frameCount / frames), f);
        const double viaRgb = Seconds(t) / frames * 1000;
        av_frame_free(&f);
        std::printf("one 1080p frame, made in yuv420p: %.2f ms (%d frames); goal at most 2 ms. "
                    "Drawn in RGB and converted by libswscale: %.2f ms\n",
                    perFrame, frames, viaRgb);
        met &= perFrame <= 2.0;
    }

    // 2. The whole export against the encoder alone: the export's own encoder set-up fed
    // the identical frames made beforehand. Pairs interleaved, each in turn first, so that
    // the machine's load falls on both alike.
    {
        const double seconds = quick ? 1 : 10;
        const int pairs = quick ? 1 : 5;
        const ExportSettings settings =
            Settings(dir.filePath(QStringLiteral("roll.mp4")), QSize(1920, 1080), seconds);
        ExportSettings aloneSettings = settings;
        aloneSettings.output = dir.filePath(QStringLiteral("alone.mp4"));
        const ExportCheck check = *CheckExport(script, settings);
        std::vector<AVFrame*> frames = AllFrames(script, check, settings);
        std::vector<double> ratios, wholes, alones;
        bool ok = true;
        for (int i = 0; i < pairs; ++i) {
            double whole = 0, alone = 0;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0)) {
                    QElapsedTimer t;
                    t.start();
                    const ResultOf<ExportCheck> r = RunExport(script, settings);
                    whole = Seconds(t);
                    if (!r.ok()) {
                        std::fprintf(stderr, "export: %s\n", qPrintable(r.error()));
                        ok = false;
                    }
                } else {
                    const Encoded e = EncoderAloneCycling(check, aloneSettings, frames);
                    alone = e.seconds;
                    ok &= e.ok;
                }
            }
            wholes.push_back(whole);
            alones.push_back(alone);
            ratios.push_back(whole / alone);
        }
        FreeFrames(frames);
        const Spread ratio = SpreadOf(ratios), whole = SpreadOf(wholes), alone = SpreadOf(alones);
        const int n = check.plan.frameCount;
        std::printf("%.0f s at 1920x1080, 30 fps, H.264, %d pairs: export %.2f s (%.0f frames/s), "
                    "its encoder alone fed the same frames %.2f s (%.0f frames/s) (medians): "
                    "%.2f/%.2f/%.2f times (min/median/max); goal: median at most 1.15\n",
                    seconds, pairs, whole.median, n / whole.median, alone.median, n / alone.median,
                    ratio.min, ratio.median, ratio.max);
        met &= (ok && ratio.median <= 1.15) || quick;
    }

    // 2b. PNG images: the whole export, its own encoder set-up fed the identical frames made
    // beforehand, and FFmpeg's png encoder with automatic threads fed the same frames, in
    // turn (each first in turn).
    {
        // 150 frames: long enough that the export's start (layout, first ink) weighs
        // little, short enough that the frames made beforehand fit (8 MiB each).
        const double seconds = quick ? 0.3 : 5;
        const int rounds = quick ? 1 : 5;
        ExportSettings settings = Settings(QString(), QSize(1920, 1080), seconds);
        settings.background = ExportBackground::Transparent;
        settings.output = dir.filePath(QStringLiteral("checked-images"));
        const ResultOf<ExportCheck> checked = CheckExport(script, settings);
        const ExportCheck& check = *checked;
        std::vector<AVFrame*> frames = AllFrames(script, check, settings);
        std::vector<double> exportRatios, aloneRatios, wholes, alones, ffmpegs;
        bool ok = checked.ok();
        for (int i = 0; i < rounds; ++i) {
            double whole = 0, alone = 0, ffmpeg = 0;
            for (int turn = 0; turn < 3; ++turn) {
                switch ((turn + i) % 3) {
                case 0: {
                    ExportSettings s = settings;
                    s.output = FreshFolder(dir, "export-images", i);
                    QElapsedTimer t;
                    t.start();
                    const ResultOf<ExportCheck> r = RunExport(script, s);
                    whole = Seconds(t);
                    if (!r.ok()) {
                        std::fprintf(stderr, "PNG export: %s\n", qPrintable(r.error()));
                        ok = false;
                    }
                    break;
                }
                case 1: {
                    ExportSettings s = settings;
                    s.output =
                        FreshFolder(dir, "alone-images", i) + QStringLiteral("/frame_%05d.png");
                    const Encoded e = EncoderAloneCycling(check, s, frames);
                    alone = e.seconds;
                    ok &= e.ok;
                    break;
                }
                default: {
                    const Encoded e = PngAutomaticThreads(check, settings, frames,
                                                          FreshFolder(dir, "ffmpeg-images", i));
                    ffmpeg = e.seconds;
                    ok &= e.ok;
                    break;
                }
                }
            }
            wholes.push_back(whole);
            alones.push_back(alone);
            ffmpegs.push_back(ffmpeg);
            exportRatios.push_back(whole / ffmpeg);
            aloneRatios.push_back(alone / ffmpeg);
        }
        FreeFrames(frames);
        const int n = check.plan.frameCount;
        const Spread whole = SpreadOf(wholes), alone = SpreadOf(alones), ffmpeg = SpreadOf(ffmpegs);
        const Spread exportRatio = SpreadOf(exportRatios), aloneRatio = SpreadOf(aloneRatios);
        std::printf("PNG images with alpha, 1920x1080, %d frames, %d rounds (medians): export "
                    "%.2f s (%.1f frames/s), its encoder alone (%d threads) fed the same frames "
                    "%.2f s, the png encoder with automatic threads fed the same frames %.2f s "
                    "(%.1f frames/s). Export against it %.2f/%.2f/%.2f times, its encoder alone "
                    "%.2f/%.2f/%.2f times (min/median/max)%s\n",
                    n, rounds, whole.median, n / whole.median, PngThreads(1920 * 1080),
                    alone.median, ffmpeg.median, n / ffmpeg.median, exportRatio.min,
                    exportRatio.median, exportRatio.max, aloneRatio.min, aloneRatio.median,
                    aloneRatio.max, ok ? "" : "; FAILED");
        std::printf("goal: the export's encoder alone at most 1.15 times the png encoder with "
                    "automatic threads (median)\n");
        met &= (ok && aloneRatio.median <= 1.15) || quick;
    }

    if (pairsOnly) {
        std::fflush(stdout);
        return strict && !met ? 1 : 0;
    }

    // 3. Peak memory at 4K, two running times.
    {
        const QSize size = quick ? QSize(640, 360) : QSize(3840, 2160);
        const double shortRun = quick ? 0.5 : 3, longRun = quick ? 1 : 12;
        const int a = PeakChild(argv[0], size, shortRun);
        const int b = PeakChild(argv[0], size, longRun);
        std::printf("peak memory at %dx%d, H.264: %.0f MiB for %.0f s, %.0f MiB for %.0f s; goal "
                    "at most 300 MiB, not growing\n",
                    size.width(), size.height(), a / 1024.0, shortRun, b / 1024.0, longRun);
        met &= b <= 300 * 1024 && b <= a * 1.1 + 8 * 1024;
    }

    // 3b. 4K ProRes: the export against prores_ks with its default threads, fed the same
    // frames made beforehand.
    {
        const QSize size = quick ? QSize(640, 360) : QSize(4096, 2160);
        ExportSettings settings =
            Settings(dir.filePath(QStringLiteral("p.mov")), size, quick ? 0.5 : 4);
        settings.background = ExportBackground::Transparent;
        QElapsedTimer t;
        t.start();
        const ResultOf<ExportCheck> r = RunExport(script, settings);
        const double whole = Seconds(t);
        if (!r.ok())
            std::fprintf(stderr, "export: %s\n", qPrintable(r.error()));
        std::vector<AVFrame*> frames = MadeFrames(script, *r, settings, 4);
        const Encoded ours = EncoderAloneCycling(*r, settings, frames);
        const Encoded ffmpeg = ProResDefaultThreads(*r, settings, frames);
        for (AVFrame*& f : frames)
            av_frame_free(&f);
        const int n = r->plan.frameCount;
        const double ratio = whole / ffmpeg.seconds;
        std::printf("%dx%d ProRes 4444, alpha, %d frames: export %.2f s (%.1f frames/s), its "
                    "encoder alone %.2f s (%.1f frames/s), prores_ks with its default threads "
                    "%.2f s (%.1f frames/s): %.2f times that; goal at most 1.3\n",
                    size.width(), size.height(), n, whole, n / whole, ours.seconds,
                    n / ours.seconds, ffmpeg.seconds, n / ffmpeg.seconds, ratio);
        met &= (ratio <= 1.3 && ffmpeg.ok && ours.ok) || quick;
    }

    // 3c. Peak memory of each video format at 1080p and the largest size, for two running
    // times, against its encoder alone (fed two frames made beforehand).
    {
        const QSize sizes[] = {quick ? QSize(320, 180) : QSize(1920, 1080),
                               quick ? QSize(640, 360) : QSize(4096, 2160)};
        const double shortRun = quick ? 0.3 : 2, longRun = quick ? 0.6 : 6;
        std::printf("\n%-26s %-10s %12s %12s %14s %8s\n", "peak memory (MiB)", "size",
                    "export short", "export long", "encoder alone", "goal");
        for (int i = 0; i < int(std::size(MemoryRows)); ++i)
            for (QSize size : sizes) {
                const MemoryRow& row = MemoryRows[i];
                const long a = MemoryChild(argv[0], "--export-peak", i, size, shortRun);
                const long b = MemoryChild(argv[0], "--export-peak", i, size, longRun);
                const long alone = MemoryChild(argv[0], "--alone-peak", i, size, longRun);
                // The one-pass row is the yardstick of the two-pass one: no goal of its own.
                const bool yardstick = row.goalMiB == 0;
                const bool good = b <= row.goalMiB * 1024L && b <= a * 1.1 + 8 * 1024;
                std::printf("%-26s %4dx%-5d %12.0f %12.0f %14.0f %5d %s\n", row.name, size.width(),
                            size.height(), a / 1024.0, b / 1024.0, alone / 1024.0, row.goalMiB,
                            yardstick ? "-"
                            : good    ? "met"
                                      : "MISSED");
                met &= good || quick || yardstick;
            }
    }

    // 3d. What libvpx-vp9 alone holds at 4096x2160, for sets of its options (each in a
    // process of its own): at open, and at its peak over 20 frames.
    {
        const QSize size = quick ? QSize(640, 360) : QSize(4096, 2160);
        const QString today =
            QStringLiteral("deadline=good cpu-used=4 crf=20 row-mt=1 lag-in-frames=0 threads=8");
        const struct {
            const char* alpha;
            const char* extra;
        } sets[] = {
            {"0", ""},
            {"0", "threads=4"},
            {"0", "threads=1 row-mt=0"},
            {"0", "threads=1 row-mt=0 tile-columns=0 tile-rows=0"},
            {"0", "deadline=realtime cpu-used=8"},
            {"0", "lag-in-frames=25"},
            {"0", "aq-mode=0 static-thresh=100000 arnr-maxframes=0 error-resilient=default"},
            {"1", ""},
            {"1", "threads=1 row-mt=0"},
        };
        std::printf("\nlibvpx-vp9 alone, %dx%d, %d frames; options: %s, and\n", size.width(),
                    size.height(), quick ? 4 : 20, qPrintable(today));
        std::printf("%-5s %-72s %10s %10s\n", "alpha", "", "open MiB", "peak MiB");
        for (const auto& set : sets) {
            QStringList arguments = {QStringLiteral("--libvpx"), QString::number(size.width()),
                                     QString::number(size.height()), QLatin1String(set.alpha)};
            arguments += today.split(QLatin1Char(' '));
            if (*set.extra)
                arguments += QString::fromLatin1(set.extra).split(QLatin1Char(' '));
            if (quick)
                arguments += QStringLiteral("--quick");
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QString::fromLocal8Bit(argv[0]), arguments);
            p.waitForFinished(-1);
            const QStringList figures =
                QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
            std::printf("%-5s %-72s %10.0f %10.0f%s\n", set.alpha, set.extra,
                        figures.value(1).toLong() / 1024.0, figures.value(2).toLong() / 1024.0,
                        p.exitCode() == 0 ? "" : " FAILED");
        }
    }

    // 4. Every format.
    {
        struct Row {
            const char* name;
            const char* file;
            QSize size;
            ExportBackground background;
        };
        const Row rows[] = {
            {"H.264 .mp4", "f.mp4", {1920, 1080}, ExportBackground::Black},
            {"ProRes 4444 .mov, alpha", "f.mov", {1920, 1080}, ExportBackground::Transparent},
            {"VP9 .webm, alpha", "f.webm", {1920, 1080}, ExportBackground::Transparent},
            {"GIF", "f.gif", {480, 270}, ExportBackground::Black},
            {"PNG images, alpha", "frames", {1920, 1080}, ExportBackground::Transparent},
        };
        std::printf("\n%-26s %-10s %10s %12s\n", "format", "size", "frames/s", "x real time");
        for (const Row& row : rows) {
            ExportSettings s = Settings(dir.filePath(QLatin1String(row.file)),
                                        quick ? QSize(320, 180) : row.size, quick ? 0.5 : 3);
            s.background = row.background;
            if (QLatin1String(row.file) == u"f.gif")
                s.rate = {25, 1};
            QElapsedTimer t;
            t.start();
            const ResultOf<ExportCheck> r = RunExport(script, s);
            const double took = Seconds(t);
            if (!r.ok()) {
                std::printf("%-26s failed: %s\n", row.name, qPrintable(r.error()));
                met = false;
                continue;
            }
            std::printf("%-26s %4dx%-5d %10.1f %12.2f\n", row.name, s.size.width(), s.size.height(),
                        r->plan.frameCount / took, r->plan.seconds() / took);
        }
    }

    // 5. The memory estimate an export is refused by, against the peak of each format.
    {
        const QSize size = quick ? QSize(512, 512) : QSize(2048, 2048);
        const struct {
            const char* name;
            const char* file;
            ExportFormat format;
        } rows[] = {{"H.264 .mp4", "m.mp4", ExportFormat::Mp4},
                    {"ProRes 4444 .mov", "m.mov", ExportFormat::Mov},
                    {"VP9 .webm", "m.webm", ExportFormat::Webm},
                    {"GIF", "m.gif", ExportFormat::Gif},
                    {"PNG images", "m", ExportFormat::PngSequence}};
        std::printf("\n%-26s %-10s %12s %12s\n", "format", "size", "peak MiB", "estimate");
        for (const auto& row : rows) {
            const int peak = PeakChild(argv[0], size, 0.3, QLatin1String(row.file));
            const double estimate = ExportMemoryEstimate(row.format, size) / 1048576.0;
            std::printf("%-26s %4dx%-5d %12.0f %12.0f\n", row.name, size.width(), size.height(),
                        peak / 1024.0, estimate);
            met &= peak > 0 && peak / 1024.0 <= estimate;
        }
        std::printf("goal: every peak below its estimate\n");
    }
    std::fflush(stdout);
    return strict && !met ? 1 : 0;
}
