#include "export/exporter.h"

#include "core/model/script.h"
#include "core/model/soundfilename.h"
#include "core/roll/rollrenderer.h"
#include "export/framemaker.h"
#include "export/mediawriter.h"
#include "export/soundreader.h"
#include "export/temporaryoutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace rollvane {

QString MissingGlyphMessage(int area, char32_t codePoint) {
    return QStringLiteral("area %1 has the character \"%2\" (U+%3), which no installed font "
                          "can draw; install a font that has it")
        .arg(area)
        .arg(QString::fromUcs4(&codePoint, 1),
             QString::number(uint(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

qint64 ExportMemoryEstimate(ExportFormat format, QSize size) {
    // The peak, by the format's coefficients (see ExportFormatInfo).
    constexpr qint64 MiB = 1 << 20;
    const ExportFormatInfo& info = FormatInfo(format);
    const qint64 pixels = qint64(size.width()) * size.height();
    return info.baseMiB * MiB + (info.bytesPerPixel + qint64(info.bytesPerPixelPerEncoderThread) *
                                                          EncoderFrameThreads(format, pixels)) *
                                    pixels;
}

qint64 MemoryAvailable() {
    qint64 bytes = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        bytes = std::min<qint64>(bytes, qint64(limit.rlim_cur));
    // The control group's limit, where there is one (cgroup v2).
    QFile group(QStringLiteral("/sys/fs/cgroup/memory.max"));
    if (group.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 max = group.readAll().trimmed().toLongLong(&ok);
        if (ok && max > 0)
            bytes = std::min(bytes, max);
    }
    return bytes;
}

namespace {
QString Gigabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1 << 30), 'f', 1) + QStringLiteral(" GiB");
}

Result CheckFrameSize(ExportFormat format, QSize size) {
    if (const qint64 most = FormatInfo(format).mostMacroblocks) {
        const qint64 blocks = qint64((size.width() + 15) / 16) * ((size.height() + 15) / 16);
        if (blocks > most)
            return Result::Failure(
                QStringLiteral("H.264 frames hold at most %1 blocks of 16x16 pixels (8192x4352); "
                               "%2x%3 holds %4: use a smaller size, or .mov or .webm")
                    .arg(most)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(blocks));
    }
    const qint64 needed = ExportMemoryEstimate(format, size);
    const qint64 available = MemoryAvailable();
    if (needed > available)
        return Result::Failure(QStringLiteral("a %1x%2 %3 export needs about %4 of memory, and "
                                              "this process may have %5: use a smaller size")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(QLatin1String(FormatInfo(format).name), Gigabytes(needed),
                                        Gigabytes(available)));
    return {};
}

// The files the export reads, which its output must not replace.
std::vector<ExportInput> InputsOf(const Script& script, const ExportSettings& settings) {
    std::vector<ExportInput> inputs;
    if (!settings.scriptFile.isEmpty())
        inputs.push_back({settings.scriptFile, QStringLiteral("the script")});
    if (!script.SoundFile.isEmpty())
        inputs.push_back({ResolveSoundFile(script.SoundFile, settings.scriptFolder),
                          QStringLiteral("the script's sound file")});
    return inputs;
}
} // namespace

ExportCheck CheckExport(const Script& script, const ExportSettings& settings) {
    ExportCheck check;
    if ((check.error = FormatOfOutput(settings.output, check.format).error()).isEmpty())
        check.error = CheckSettings(settings, check.format).error();
    if (check.error.isEmpty())
        check.error = CheckFields(settings, check.format).error();
    if (check.error.isEmpty())
        check.error = CheckFrameSize(check.format, settings.size).error();
    if (!check.error.isEmpty())
        return check;
    const ExportFormatInfo& traits = FormatInfo(check.format);
    const QString soundFile = ResolveSoundFile(script.SoundFile, settings.scriptFolder);
    if (!(check.error =
              CheckOutput(settings.output, check.format, InputsOf(script, settings)).error())
             .isEmpty())
        return check;
    const std::vector<MissingGlyph> missing = FindMissingGlyphs(script);
    if (!missing.empty()) {
        check.error = MissingGlyphMessage(missing.front().area, missing.front().codePoint);
        return check;
    }

    double soundSeconds = 0;
    const bool fitSound = settings.motion == ExportMotion::FitSound;
    const bool includeSound = settings.sound && script.soundEnabled() && traits.carriesSound();
    if (fitSound && script.SoundFile.isEmpty()) {
        check.error = QStringLiteral("the script names no sound file to fit the roll to");
        return check;
    }
    if (fitSound || includeSound) {
        SoundReader reader;
        if (const Result opened = reader.open(soundFile); !opened) {
            check.error = opened.error();
            return check;
        }
        soundSeconds = reader.seconds();
        if (includeSound) {
            AVChannelLayout file = reader.channelLayout();
            AVChannelLayout kept = SoundLayoutFor(check.format, file);
            if (kept.nb_channels < file.nb_channels)
                check.notes << QStringLiteral("%1 carries no more than %2 of the sound's %3 "
                                              "channels: it is mixed down to stereo")
                                   .arg(QLatin1String(traits.name))
                                   .arg(kept.nb_channels)
                                   .arg(file.nb_channels);
            av_channel_layout_uninit(&file);
            av_channel_layout_uninit(&kept);
        }
    }
    if (includeSound)
        check.soundFile = soundFile;
    else if (settings.sound && script.soundEnabled())
        check.notes << QStringLiteral("%1 carries no sound: the sound is left out")
                           .arg(QLatin1String(traits.name));
    else if (fitSound)
        // The length is the file's whether or not the sound is switched on; it plays only
        // when it is (the player's rule: "SoundActive" 1 and a file named).
        check.notes << (script.soundEnabled()
                            ? QStringLiteral("the running time is the sound file's; the sound is "
                                             "left out (--no-sound)")
                            : QStringLiteral("the script's sound is switched off: the running "
                                             "time is the sound file's, the sound is left out"));

    const RollLayout layout(LabelsOfScript(script), ScaleForFrame(settings.size));
    check.error = PlanExport(script, layout, settings, soundSeconds, check.plan).error();
    return check;
}

namespace {

// A fading frame: the picture at `level` of itself, towards black or, over a transparent
// background, towards transparent (straight alpha keeps each pixel's colour).
QImage Faded(const QImage& image, double level, bool transparent) {
    QImage faded = image.copy();
    const int scale = int(std::lround(level * 256));
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb p = line[x];
            line[x] = transparent ? qRgba(qRed(p), qGreen(p), qBlue(p), (qAlpha(p) * scale) >> 8)
                                  : qRgba((qRed(p) * scale) >> 8, (qGreen(p) * scale) >> 8,
                                          (qBlue(p) * scale) >> 8, qAlpha(p));
        }
    }
    return faded;
}

// The same for a yuv420p frame over black: luma towards 16, chroma towards 128.
void FadeYuv420(AVFrame* frame, double level) {
    const int scale = int(std::lround(level * 256));
    for (int plane = 0; plane < 3; ++plane) {
        const int zero = plane == 0 ? 16 : 128;
        const int width = plane == 0 ? frame->width : (frame->width + 1) / 2;
        const int height = plane == 0 ? frame->height : (frame->height + 1) / 2;
        for (int y = 0; y < height; ++y) {
            uint8_t* line = frame->data[plane] + std::ptrdiff_t(y) * frame->linesize[plane];
            for (int x = 0; x < width; ++x)
                line[x] = uint8_t(zero + (((line[x] - zero) * scale) >> 8));
        }
    }
}

// Frames made on other cores while the encoder works, handed over in order; at most
// `window` frames are made ahead, so memory does not grow with the running time.
class FramePipeline {
public:
    // Two frames a worker, as far as 256 MiB of frames ahead allows (one a worker at
    // least): a 4K ProRes frame is 70 MiB.
    static int Window(QSize size, AVPixelFormat format, int workers) {
        const qint64 bytes =
            std::max(1, av_image_get_buffer_size(format, size.width(), size.height(), 1));
        return int(std::clamp<qint64>((qint64(256) << 20) / bytes, workers, 2 * workers));
    }

    FramePipeline(const ExportPlan& plan, QSize size, ExportBackground background,
                  AVPixelFormat format, int workers)
        : total_(plan.frameCount)
        , plan_(plan)
        , window_(Window(size, format, workers))
        , transparent_(background == ExportBackground::Transparent) {}
    // Starts the workers, once the pipeline they share is whole.
    void start(const Script& script, const ExportPlan& plan, QSize size,
               ExportBackground background, AVPixelFormat format, const GifPalette* palette,
               int workers) {
        for (int w = 0; w < workers; ++w)
            threads_.emplace_back([=, this, &script] {
                FrameMaker maker(script, plan, size, background, &ink_, window_ + workers);
                if (plan.interlaced()) {
                    // Each field drawn whole at its own time, and every other row of it kept.
                    FrameMaker second(script, plan.secondFields(), size, background, &secondInk_,
                                      window_ + workers);
                    FrameConverter fields(QSize(size.width(), size.height() / 2), format, palette);
                    work(maker, fields, size, format, &second);
                    return;
                }
                FrameConverter converter(size, format, palette, plan.viewport.toAlignedRect());
                work(maker, converter, size, format);
            });
    }
    ~FramePipeline() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        for (auto& [k, frame] : ready_)
            av_frame_free(&frame);
    }

    // Frame k, waited for; null if it could not be made. The caller frees it.
    AVFrame* take(int k) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ready_.count(k) || failed_; });
        if (!ready_.count(k))
            return nullptr;
        AVFrame* frame = ready_[k];
        ready_.erase(k);
        taken_ = k + 1;
        changed_.notify_all();
        return frame;
    }

private:
    void work(FrameMaker& maker, FrameConverter& converter, QSize size, AVPixelFormat format,
              FrameMaker* second = nullptr) {
        for (;;) {
            int k;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock,
                              [&] { return stop_ || next_ >= total_ || next_ < taken_ + window_; });
                if (stop_ || next_ >= total_)
                    return;
                k = next_++;
            }
            AVFrame* frame = av_frame_alloc();
            if (frame) {
                frame->width = size.width();
                frame->height = size.height();
                frame->format = format;
            }
            const auto fail = [&] {
                av_frame_free(&frame);
                std::lock_guard lock(mutex_);
                failed_ = true;
                changed_.notify_all();
            };
            if (!frame || av_frame_get_buffer(frame, 0) < 0)
                return fail();
            bool made = true;
            const double level = plan_.fadeLevel(k);
            if (second) {
                made = MakeInterlaced(maker, *second, converter, k, level, frame);
            } else if (format == AV_PIX_FMT_YUV420P && !transparent_) {
                maker.frameYuv420(k, frame);
                if (level < 1)
                    FadeYuv420(frame, level);
            } else {
                const QImage& image = maker.frame(k);
                if (image.isNull()) {
                    made = false;
                } else if (level < 1) {
                    const QImage faded = Faded(image, level, transparent_);
                    made = !faded.isNull() && converter.convert(faded, frame);
                } else {
                    made = converter.convert(image, frame);
                }
            }
            if (!made || maker.outOfMemory())
                return fail();
            std::lock_guard lock(mutex_);
            ready_[k] = frame;
            changed_.notify_all();
        }
    }

    // Frame k from the two fields' pictures: the first field's rows from `first`, the
    // second's from `second`, each converted as a picture of half the height (so that
    // 4:2:0 chroma belongs to one field) and woven row by row.
    bool MakeInterlaced(FrameMaker& first, FrameMaker& second, FrameConverter& fields, int k,
                        double level, AVFrame* out) {
        const bool topFirst = plan_.fields == ExportFields::TopFirst;
        const auto fieldOf = [&](FrameMaker& maker, int parity, AVFrame* into) {
            const QImage& whole = maker.frame(k);
            if (whole.isNull())
                return false;
            QImage field(whole.width(), whole.height() / 2, whole.format());
            if (field.isNull())
                return false;
            for (int y = 0; y < field.height(); ++y)
                std::memcpy(field.scanLine(y), whole.constScanLine(2 * y + parity),
                            std::size_t(field.bytesPerLine()));
            return fields.convert(level < 1 ? Faded(field, level, transparent_) : field, into);
        };
        AVFrame* halves[2] = {av_frame_alloc(), av_frame_alloc()}; // the top and bottom field
        bool made = true;
        for (AVFrame* half : halves) {
            if (!half)
                made = false;
            else {
                half->width = out->width;
                half->height = out->height / 2;
                half->format = out->format;
                made = made && av_frame_get_buffer(half, 0) >= 0;
            }
        }
        made = made && fieldOf(first, topFirst ? 0 : 1, halves[topFirst ? 0 : 1]) &&
               fieldOf(second, topFirst ? 1 : 0, halves[topFirst ? 1 : 0]);
        if (made) {
            const auto format = AVPixelFormat(out->format);
            const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
            int bytes[4] = {};
            av_image_fill_linesizes(bytes, format, out->width);
            for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
                const int rows = plane == 1 || plane == 2
                                     ? AV_CEIL_RSHIFT(out->height, desc->log2_chroma_h)
                                     : out->height;
                for (int row = 0; row < rows; ++row) {
                    const AVFrame* from = halves[row % 2];
                    std::memcpy(out->data[plane] + std::ptrdiff_t(row) * out->linesize[plane],
                                from->data[plane] + std::ptrdiff_t(row / 2) * from->linesize[plane],
                                std::size_t(bytes[plane]));
                }
            }
        }
        av_frame_free(&halves[0]);
        av_frame_free(&halves[1]);
        return made;
    }

    const int total_;
    const ExportPlan plan_;
    const int window_;
    const bool transparent_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, AVFrame*> ready_;
    int next_ = 0;
    int taken_ = 0;
    bool stop_ = false;
    bool failed_ = false;
    LabelInk ink_;
    LabelInk secondInk_;
    std::vector<std::thread> threads_;
};

} // namespace

ExportResult RunExport(const Script& script, const ExportSettings& settings,
                       const std::function<void(const ExportProgress&)>& progress,
                       const std::atomic<bool>* cancel) {
    ExportResult result;
    result.check = CheckExport(script, settings);
    if (!(result.error = result.check.error).isEmpty())
        return result;
    const ExportCheck& check = result.check;
    const ExportPlan& plan = check.plan;

    TemporaryOutput output;
    if (!(result.error =
              output.prepare(settings.output, check.format, InputsOf(script, settings)).error())
             .isEmpty())
        return result;

    SoundReader sound;
    if (!check.soundFile.isEmpty()) {
        if (const Result opened = sound.open(check.soundFile); !opened) {
            result.error = opened.error();
            return result;
        }
        if (plan.fadeFrames > 0)
            sound.setFadeOut((plan.frameCount - plan.fadeFrames) / plan.rate.value(),
                             plan.fadeFrames / plan.rate.value());
    }
    MediaWriter writer;
    writer.setFields(plan.fields);
    if (const Result opened = writer.open(
            output.writeTo(), output.descriptor(), check.format, settings.background, settings.size,
            plan.rate, plan.frameCount, check.soundFile.isEmpty() ? nullptr : &sound);
        !opened) {
        result.error = opened.error();
        return result;
    }

    const AVPixelFormat pixelFormat = PixelFormatFor(check.format, settings.background);
    std::unique_ptr<GifPalette> palette;
    if (pixelFormat == AV_PIX_FMT_PAL8)
        palette = std::make_unique<GifPalette>(script);
    // Above 1080p one thread makes frames fast enough for the encoder, and every frame
    // held ahead costs its size.
    const bool large = qint64(settings.size.width()) * settings.size.height() > LargeFramePixels;
    // ProRes at 4K takes about three frames' making at a time to keep its threads busy.
    const int cores = QThread::idealThreadCount();
    const int workers = !large                              ? std::clamp(cores / 3, 1, 4)
                        : check.format == ExportFormat::Mov ? std::clamp(cores / 4, 1, 3)
                                                            : 1;
    FramePipeline frames(plan, settings.size, settings.background, pixelFormat, workers);
    frames.start(script, plan, settings.size, settings.background, pixelFormat, palette.get(),
                 workers);
    QElapsedTimer clock;
    clock.start();
    const auto cancelled = [&] {
        if (!cancel || !cancel->load())
            return false;
        result.cancelled = true;
        result.error = QStringLiteral("cancelled");
        return true;
    };
    for (int k = 0; k < plan.frameCount; ++k) {
        if (cancelled())
            return result;
        AVFrame* frame = frames.take(k);
        if (!frame) {
            result.error = QStringLiteral("out of memory making frame %1").arg(k);
            return result;
        }
        const Result written = writer.write(frame, k);
        av_frame_free(&frame);
        if (!written) {
            result.error = written.error();
            return result;
        }
        if (progress) {
            ExportProgress p;
            p.done = k + 1;
            p.total = plan.frameCount;
            const double elapsed = clock.nsecsElapsed() / 1e9;
            p.framesPerSecond = elapsed > 0 ? p.done / elapsed : 0;
            p.secondsLeft = p.framesPerSecond > 0 ? (p.total - p.done) / p.framesPerSecond : 0;
            progress(p);
        }
    }
    if (const Result finished = writer.finish(); !finished) {
        result.error = finished.error();
        return result;
    }
    if (cancelled())
        return result;
    result.error = output.commit(plan.frameCount).error();
    return result;
}

} // namespace rollvane
