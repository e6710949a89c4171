/*
 * Runs an export from check to published output on the calling thread, with worker threads making
 * the frames. After CheckExport passes, frames are taken in order from a FramePipeline and handed
 * to an encoder: first AlphaPackets if the alpha plane has its own pass, then MediaWriter, which
 * also receives the sound. Everything goes to a TemporaryOutput, and only the commit at the end
 * publishes it, so each earlier return leaves the output unpublished.
 */
#include "export/exporter.h"

#include "core/model/script.h"
#include "export/alphapackets.h"
#include "export/exportcheck.h"
#include "export/framemaker.h"
#include "export/framepipeline.h"
#include "export/mediawriter.h"
#include "export/soundreader.h"
#include "export/temporaryoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace rollvane {

ResultOf<ExportCheck> RunExport(const Script& script, const ExportSettings& settings,
                                const std::function<void(const ExportProgress&)>& progress,
                                const std::atomic<bool>* cancel) {
    const ResultOf<ExportCheck> checked = CheckExport(script, settings);
    if (!checked)
        return checked;
    // Refers into `checked`, which is also what the function returns on success, so it has to live
    // until the end.
    const ExportCheck& check = *checked;
    const ExportPlan& plan = check.plan;

    // Declared before the sound, the alpha packets and the writer, and so destroyed after them:
    // the writer, which is given pointers to the other two, goes first.
    TemporaryOutput output;
    if (const Result prepared =
            output.prepare(settings.output, check.format, ExportInputs(script, settings));
        !prepared)
        return prepared;

    SoundReader sound;
    if (!check.soundFile.isEmpty()) {
        if (const Result opened = sound.open(check.soundFile); !opened)
            return opened;
        // Times the fade to the picture: with 300 frames at 30 a second and 30 fade frames, it
        // starts at 9 s and lasts 1 s.
        if (plan.fadeFrames > 0)
            sound.setFadeOut((plan.frameCount - plan.fadeFrames) / plan.rate.value(),
                             plan.fadeFrames / plan.rate.value());
    }
    const ExportFormatInfo& info = FormatInfo(check.format);
    // A transparent picture whose alpha plane has a pass of its own: every frame is made
    // twice, first its alpha plane alone, then the picture in the opaque pixel format; the
    // progress counts both.
    const bool alphaPass = info.alphaPassOfItsOwn &&
                           settings.background == ExportBackground::Transparent &&
                           !settings.alphaInOnePass;
    const int passes = alphaPass ? 2 : 1;
    const AVPixelFormat pixelFormat = alphaPass ? av_get_pix_fmt(info.pixelFormat)
                                                : PixelFormatFor(check.format, settings.background);
    // Built once from the script and shared by all the frames; it stays null for the other pixel
    // formats.
    std::unique_ptr<GifPalette> palette;
    if (pixelFormat == AV_PIX_FMT_PAL8)
        palette = std::make_unique<GifPalette>(script);
    // Above 1920x1200 one thread makes frames fast enough for most encoders, and every
    // frame held ahead costs its size; the format says where more are needed. In two
    // passes VP9 codes some 10 to 40 frames a second: two threads making frames keep ahead
    // of it, and each holds an RGB picture of the frame.
    const bool large = qint64(settings.size.width()) * settings.size.height() > LargeFramePixels;
    const int cores = QThread::idealThreadCount();
    // The lower bound of 1 matters on small machines, where 2 / 3 is 0. With 12 cores, smaller
    // frames get 4 threads, or 2 with an alpha pass; large ones get 12 / 4 = 3 for ProRes and 1
    // for formats that keep the default limit.
    const int workers = !large ? std::clamp(cores / 3, 1, alphaPass ? 2 : 4)
                               : std::clamp(cores / 4, 1, info.mostLargeFrameMakers);

    // Started once, before either pass, so the speed and the time left are averages over the whole
    // export.
    QElapsedTimer clock;
    clock.start();
    const auto cancelled = [&] { return cancel && cancel->load(); };
    // Makes every frame in order and hands each to `encode`; `pass` counts from 0.
    const auto makeFrames = [&](int pass, AVPixelFormat format,
                                const std::function<Result(AVFrame*, int)>& encode) {
        // Each pass has a pipeline of its own because the pixel format differs; it is destroyed on
        // every way out of this lambda.
        FramePipeline frames(plan, settings.size, settings.background, format, workers);
        frames.start(script, plan, settings.size, settings.background, format, palette.get(),
                     workers);
        for (int k = 0; k < plan.frameCount; ++k) {
            if (cancelled())
                return Result::Cancelled();
            AVFrame* frame = frames.take(k);
            if (!frame)
                return Result::Failure(QCoreApplication::translate("rollvane::Exporter",
                                                                   "out of memory making frame %1")
                                           .arg(k));
            const Result written = encode(frame, k);
            // A frame taken from the pipeline is owned here. It is freed before the result is
            // looked at, so a failed encode does not leak it, and `encode` must not free it.
            av_frame_free(&frame);
            if (!written)
                return written;
            if (progress) {
                ExportProgress p;
                // Counts across passes: with 300 frames and two passes, the first frame of the
                // second gives 300 + 0 + 1 = 301 of 600.
                p.done = pass * plan.frameCount + k + 1;
                p.total = passes * plan.frameCount;
                const double elapsed = clock.nsecsElapsed() / 1e9;
                p.framesPerSecond = elapsed > 0 ? p.done / elapsed : 0;
                p.secondsLeft = p.framesPerSecond > 0 ? (p.total - p.done) / p.framesPerSecond : 0;
                progress(p);
            }
        }
        return Result();
    };

    AlphaPackets alpha;
    // The alpha plane is coded whole into a scratch file, as grey frames, and finished before the
    // writer opens, because the writer is then handed these packets along with the picture.
    if (alphaPass) {
        int scratch = -1;
        if (const Result opened = output.openScratch(scratch); !opened)
            return opened;
        if (const Result opened = alpha.open(scratch, check.format, settings.size, plan.rate);
            !opened)
            return opened;
        if (const Result made = makeFrames(
                0, AV_PIX_FMT_GRAY8, [&](AVFrame* frame, int k) { return alpha.encode(frame, k); });
            !made)
            return made;
        if (const Result finished = alpha.finishEncoding(); !finished)
            return finished;
    }

    MediaWriter writer;
    // The fields and the alpha packets are given to the writer before it is opened.
    writer.setFields(plan.fields);
    if (alphaPass)
        writer.setAlphaPackets(&alpha);
    if (const Result opened = writer.open(
            output.writeTo(), output.descriptor(), check.format, settings.background, settings.size,
            plan.rate, plan.frameCount, check.soundFile.isEmpty() ? nullptr : &sound);
        !opened)
        return opened;
    // The pass number is 0 when there is only one and 1 after an alpha pass, which keeps the
    // progress rising.
    if (const Result made = makeFrames(
            passes - 1, pixelFormat, [&](AVFrame* frame, int k) { return writer.write(frame, k); });
        !made)
        return made;
    if (const Result finished = writer.finish(); !finished)
        return finished;
    // The last chance to cancel: a request made during the final frame or while finishing is still
    // honoured, but not once the commit has begun.
    if (cancelled())
        return Result::Cancelled();
    // Reached only after the writer has finished without an error, so an incomplete export is not
    // published.
    if (const Result committed = output.commit(plan.frameCount); !committed)
        return committed;
    return checked;
}

} // namespace rollvane
