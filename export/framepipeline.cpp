/*
 * Makes frames on several threads and hands them out in order. Each worker claims the next number
 * under the mutex, draws, fades and converts that frame without holding it, then puts the result
 * in a map where take() waits for it. Taking a frame moves the window on and lets the workers
 * claim more. One condition variable serves workers and taker, so each change wakes all of them.
 * The workers share the ink caches, but each has its own makers and converter.
 */
#include "export/framepipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace rollvane {

namespace {

// A fade level in fixed point: level × 2^FadeBits, applied by a multiply and a shift.
constexpr int FadeBits = 8;
// A level of 0.5 gives 128 and 1 gives 256, which leaves a value unchanged after the multiply and
// the shift.
int FadeScale(double level) {
    return int(std::lround(std::ldexp(level, FadeBits)));
}

// Limited-range Y'CbCr black: luma 16, chroma 128.
constexpr int BlackLuma = 16;
constexpr int NeutralChroma = 128;

// The frames made ahead may take this much memory together.
constexpr qint64 FramesAheadBytes = qint64(256) << 20;

// A fading frame: the picture at `level` of itself, towards black or, over a transparent
// background, towards transparent (straight alpha keeps each pixel's colour).
QImage Faded(const QImage& image, double level, bool transparent) {
    // The maker reuses its picture and clears only the viewport for the next frame, so the fade
    // must work on a copy.
    QImage faded = image.copy();
    const int scale = FadeScale(level);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb p = line[x];
            line[x] = transparent
                          ? qRgba(qRed(p), qGreen(p), qBlue(p), (qAlpha(p) * scale) >> FadeBits)
                          : qRgba((qRed(p) * scale) >> FadeBits, (qGreen(p) * scale) >> FadeBits,
                                  (qBlue(p) * scale) >> FadeBits, qAlpha(p));
        }
    }
    return faded;
}

// The same for a yuv420p frame over black: luma towards 16, chroma towards 128.
void FadeYuv420(AVFrame* frame, double level) {
    // Values are scaled by their distance from black. At half level luma 235 becomes 16 + (219 *
    // 128 >> 8) = 125, and chroma 100, which lies below neutral, becomes 128 - 14 = 114.
    const int scale = FadeScale(level);
    for (int plane = 0; plane < 3; ++plane) {
        const int zero = plane == 0 ? BlackLuma : NeutralChroma;
        const int width = plane == 0 ? frame->width : (frame->width + 1) / 2;
        const int height = plane == 0 ? frame->height : (frame->height + 1) / 2;
        for (int y = 0; y < height; ++y) {
            uint8_t* line = frame->data[plane] + std::ptrdiff_t(y) * frame->linesize[plane];
            for (int x = 0; x < width; ++x)
                line[x] = uint8_t(zero + (((line[x] - zero) * scale) >> FadeBits));
        }
    }
}

// The same for an alpha plane alone, towards transparent as Faded() fades it.
void FadeAlpha(AVFrame* frame, double level) {
    const int scale = FadeScale(level);
    for (int y = 0; y < frame->height; ++y) {
        uint8_t* line = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x)
            line[x] = uint8_t((line[x] * scale) >> FadeBits);
    }
}

} // namespace

int FramePipeline::Window(QSize size, AVPixelFormat format, int workers) {
    // The size call returns a negative number on error, and the 1 keeps the division valid. A
    // 1080p yuv420p frame is 3,110,400 bytes, so 86 would fit; with 8 workers the limit makes that
    // 16.
    const qint64 bytes =
        std::max(1, av_image_get_buffer_size(format, size.width(), size.height(), 1));
    return int(std::clamp<qint64>(FramesAheadBytes / bytes, workers, 2 * workers));
}

FramePipeline::FramePipeline(const ExportPlan& plan, QSize size, ExportBackground background,
                             AVPixelFormat format, int workers)
    : total_(plan.frameCount)
    , plan_(plan)
    , window_(Window(size, format, workers))
    , transparent_(background == ExportBackground::Transparent) {}

void FramePipeline::start(const Script& script, const ExportPlan& plan, QSize size,
                          ExportBackground background, AVPixelFormat format,
                          const GifPalette* palette, int workers) {
    // The script is captured by reference and must stay alive while the workers read it; the plan
    // and the other arguments are copied into each thread.
    for (int w = 0; w < workers; ++w)
        threads_.emplace_back([=, this, &script] {
            // Frames being made at one time lie within a window of each other, so this lag keeps
            // shared ink from being released while a slower worker may still draw it.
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

FramePipeline::~FramePipeline() {
    {
        // The flag is set under the lock so that no worker misses it between its check and its
        // sleep. A worker finishes its current frame first; the untaken frames are freed after the
        // joins.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    for (auto& [k, frame] : ready_)
        av_frame_free(&frame);
}

// Frames must be asked for in ascending order from 0 and below the total, since taken_ becomes k +
// 1 and moves the window. After a failure, frames already made are still handed out.
AVFrame* FramePipeline::take(int k) {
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

void FramePipeline::work(FrameMaker& maker, FrameConverter& converter, QSize size,
                         AVPixelFormat format, FrameMaker* second) {
    for (;;) {
        int k;
        {
            std::unique_lock lock(mutex_);
            // With a window of 16 and nothing taken, frames 0 to 15 are claimed and the workers
            // then sleep until frame 0 is taken.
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
        // Ends this worker and wakes take(), which would otherwise wait for a frame that never
        // comes. Freeing a null frame does nothing.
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
        } else if (format == AV_PIX_FMT_GRAY8 && transparent_) {
            maker.frameAlpha(k, frame);
            if (level < 1)
                FadeAlpha(frame, level);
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
        // Checked after drawing, because a label whose ink could not be allocated is left out of
        // an otherwise complete picture.
        if (!made || maker.outOfMemory())
            return fail();
        std::lock_guard lock(mutex_);
        ready_[k] = frame;
        changed_.notify_all();
    }
}

// Both makers are asked for index k, but the second was built on the plan for the second fields.
// With the top field first, `first` gives rows 0, 2, 4 and `second` rows 1, 3, 5; otherwise the
// parities swap.
bool FramePipeline::MakeInterlaced(FrameMaker& first, FrameMaker& second, FrameConverter& fields,
                                   int k, double level, AVFrame* out) {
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
        // Bytes of picture in a row, without padding, as the linesizes of the half frames and of
        // the output may differ.
        av_image_fill_linesizes(bytes, format, out->width);
        for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
            const int rows = plane == 1 || plane == 2
                                 ? AV_CEIL_RSHIFT(out->height, desc->log2_chroma_h)
                                 : out->height;
            for (int row = 0; row < rows; ++row) {
                // Even rows come from the top field and odd ones from the bottom, in chroma planes
                // too: output row 7 is row 3 of the bottom field.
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

} // namespace rollvane
