/*
 * Draws a roll's frames and turns them into an encoder's pixel format. The ink of each label in
 * view comes from a cache and is placed over a cleared background at the roll's position for that
 * frame, as RGB, as Y'CbCr planes or as bare alpha. The RGB picture then goes through libswscale
 * or, for a GIF, a palette lookup. Picture and converter both carry state between frames: only the
 * viewport is redrawn, and the background beside it is remembered from the first conversion.
 */
#include "export/framemaker.h"

#include "core/model/script.h"
#include "core/style/scriptstyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace rollvane {

// The label's slot decides: below the viewport its ink is at most drawn ahead, above it the ink
// may be released, and only in between is it fetched. Null therefore means no caption, out of view
// or out of memory.
std::shared_ptr<const LabelInk::Ink> FrameMaker::inkFor(int n, int index) {
    if (composer_.layout().label(n).Caption.isEmpty())
        return nullptr;
    const QRectF slot = composer_.layout().slotRect(n);
    const int viewportTop = int(plan_.viewport.top()) + plan_.labelShift(n);
    const int rollTop = viewportTop + plan_.rollTop(index);
    if (rollTop + slot.top() > viewport_.bottom()) {
        // Still to come: drawn ahead once it is less than a screen away.
        if (rollTop + slot.top() <= viewport_.bottom() + viewport_.height())
            ink_->prepare(n, composer_.layout());
        return nullptr;
    }
    // With a lag of 20, frame 100 releases the ink only if the slot was already above the viewport
    // at frame 80, with 2 pixels to spare, so a thread still drawing frame 80 does not need it.
    if (rollTop + slot.bottom() < viewport_.top()) {
        // Gone above; once it is gone for the frames other threads are at, for good.
        if (viewportTop + plan_.rollTop(std::max(0, index - lag_)) + slot.bottom() + 2 <
            viewport_.top())
            ink_->release(n);
        return nullptr;
    }
    std::shared_ptr<const LabelInk::Ink> held = ink_->ink(n, composer_.layout());
    // The label is left out and the frame goes on; the flag stays set, so the caller can tell
    // afterwards.
    if (held && held->failed) {
        outOfMemory_ = true;
        return nullptr;
    }
    return held;
}

FrameMaker::FrameMaker(const Script& script, const ExportPlan& plan, QSize size,
                       ExportBackground background, LabelInk* shared, int lag)
    : composer_(RollLayout(LabelsOfScript(script), plan.scale))
    , plan_(plan)
    , transparent_(background == ExportBackground::Transparent)
    , size_(size)
    , ink_(shared ? shared : &own_)
    , lag_(shared ? lag : 0) {
    // Rounded outwards to whole pixels and cut to the frame, because frame() clears this rectangle
    // without checking it against the picture.
    viewport_ = plan.viewport.toAlignedRect().intersected(QRect(QPoint(0, 0), size));
}

// Labels go in ascending order, so where two overlap the higher number is placed last. Each adds
// its own shift to the roll's position.
template <typename Draw> void FrameMaker::forEachInk(int index, Draw draw) {
    const int rollTop = int(plan_.viewport.top()) + plan_.rollTop(index);
    const int x0 = int(plan_.viewport.left());
    for (int n = 1; n <= MaxAreas; ++n) {
        // Held while it is drawn: another thread may let the cache's copy go.
        const std::shared_ptr<const LabelInk::Ink> held = inkFor(n, index);
        if (held)
            draw(n, *held, rollTop + plan_.labelShift(n) + held->origin.y(), x0 + held->origin.x());
    }
}

void FrameMaker::frameYuv420(int index, AVFrame* frame) {
    const int width = frame->width, height = frame->height;
    // Only the picture's width is filled, as linesize may include padding. The chroma planes below
    // are half the size rounded up: 1081 rows have 541 chroma rows.
    for (int y = 0; y < height; ++y)
        std::memset(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0], 16,
                    std::size_t(width));
    for (int p = 1; p <= 2; ++p)
        for (int y = 0; y < (height + 1) / 2; ++y)
            std::memset(frame->data[p] + std::ptrdiff_t(y) * frame->linesize[p], 128,
                        std::size_t((width + 1) / 2));
    Yuv420Planes planes;
    for (std::size_t p = 0; p < 3; ++p) {
        planes.data[p] = frame->data[p];
        planes.stride[p] = frame->linesize[p];
    }
    forEachInk(index, [&](int n, const LabelInk::Ink& ink, int top, int left) {
        PlaceInkYuv420(planes, ink, composer_.shadeYuv(n), QPoint(left, top), viewport_);
    });
}

void FrameMaker::frameAlpha(int index, AVFrame* frame) {
    for (int y = 0; y < frame->height; ++y)
        std::memset(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0], 0,
                    std::size_t(frame->width));
    const QRect whole(0, 0, frame->width, frame->height);
    // As PlaceInk places it: each label's coverage is its alpha, the later label's over the
    // earlier one's.
    forEachInk(index, [&](int, const LabelInk::Ink& ink, int top, int left) {
        const QPoint at(left, top);
        // Keeps the copy inside both buffers. A label wholly outside gives an empty rectangle,
        // whose bottom lies above its top, so no row is copied.
        const QRect area = QRect(at, ink.coverage.size()).intersected(viewport_).intersected(whole);
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0] + area.left(),
                        ink.coverage.constScanLine(y - at.y()) + (area.left() - at.x()),
                        std::size_t(area.width()));
    });
}

// One picture is reused for all frames, so the reference shows frame `index` only until the next
// call; a caller that wants to alter it needs a copy.
const QImage& FrameMaker::frame(int index) {
    const quint32 background = transparent_ ? 0u : 0xFF000000u;
    // Made when first needed: the yuv420p frames need no RGB picture.
    if (image_.isNull()) {
        image_ = QImage(size_, transparent_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image_.isNull()) {
            outOfMemory_ = true;
            return image_;
        }
        image_.fill(background);
    }
    // Ink is placed within the viewport only, so clearing that much removes the last frame.
    // QRect's right() is the last column inside, hence the + 1.
    for (int y = viewport_.top(); y <= viewport_.bottom(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image_.scanLine(y));
        std::fill(line + viewport_.left(), line + viewport_.right() + 1, background);
    }
    const InkOver over = transparent_ ? InkOver::Nothing : InkOver::Black;
    forEachInk(index, [&](int n, const LabelInk::Ink& ink, int top, int left) {
        PlaceInk(image_, ink, composer_.shade(n, over), QPoint(left, top), viewport_);
    });
    return image_;
}

// Entry 0 is black, and the distinct colours other than black share the remaining 255 equally.
// Three colours get 85 levels each and fill the table; two get 127 each, and entry 255 is left
// black.
GifPalette::GifPalette(const Script& script) {
    std::vector<QRgb> base;
    const int count = std::clamp<int>(script.AreaCount, 1, MaxAreas);
    for (int n = 1; n <= count; ++n) {
        const QRgb c = ScriptColour(script.area(n).Colour).rgb() | 0xFF000000u;
        if (c != 0xFF000000u && std::find(base.begin(), base.end(), c) == base.end())
            base.push_back(c);
    }
    // With only black areas there would be no ramp, and a division by zero below, so white is
    // used.
    if (base.empty())
        base.push_back(0xFFFFFFFFu);
    colours_.fill(0xFF000000u);
    const int levels = 255 / int(base.size());
    int i = 1;
    for (QRgb c : base)
        for (int l = 1; l <= levels && i < 256; ++l, ++i) {
            const double f = double(l) / levels;
            colours_[std::size_t(i)] =
                qRgb(int(std::lround(qRed(c) * f)), int(std::lround(qGreen(c) * f)),
                     int(std::lround(qBlue(c) * f)));
        }
    // Answers are worked out for all 5-bit triples, so index() only reads a table. It drops the
    // low 3 bits of a channel: 200 becomes 25, which is matched here as 25 * 255 / 31 = 205.
    lookup_.resize(32768);
    for (int key = 0; key < 32768; ++key) {
        const int r = ((key >> 10) & 31) * 255 / 31, g = ((key >> 5) & 31) * 255 / 31,
                  b = (key & 31) * 255 / 31;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int e = 0; e < i; ++e) {
            const QRgb p = colours_[std::size_t(e)];
            const int dr = qRed(p) - r, dg = qGreen(p) - g, db = qBlue(p) - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = e;
            }
        }
        lookup_[std::size_t(key)] = quint8(best);
    }
}

namespace {
SwsContext* Converter(QSize size, AVPixelFormat target) {
    SwsContext* sws =
        sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                       target, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(target);
    // Without this libswscale would use its default BT.601 matrix. The last three arguments are
    // brightness 0, then contrast and saturation of 1.0 in 16.16 fixed point.
    if (sws && desc && !(desc->flags & AV_PIX_FMT_FLAG_RGB)) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range (16-235) YUV out.
        sws_setColorspaceDetails(sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    return sws;
}
} // namespace

// Sets up either one context for the whole frame or bands over the changing columns. A failed
// allocation is not reported here: it leaves a null member, which convert() checks for.
FrameConverter::FrameConverter(QSize size, AVPixelFormat target, const GifPalette* palette,
                               QRect changing)
    : size_(size)
    , target_(target)
    , palette_(palette) {
    if (target_ == AV_PIX_FMT_PAL8)
        return;
    // Whole chroma samples: an even left edge and width.
    QRect c = changing.isEmpty() ? QRect(QPoint(0, 0), size) : changing;
    c = c.intersected(QRect(QPoint(0, 0), size));
    // The right edge is inclusive, so an odd one completes a pair: columns 101 to 500 become 100
    // to 501, 402 wide.
    const int left = c.left() & ~1;
    int right = c.right() | 1;
    if (right >= size.width())
        right = size.width() - 1;
    changing_ = QRect(left, 0, right - left + 1, size.height());
    // The width is odd only when the right edge was cut back to the last column of an odd-width
    // frame.
    if (changing_.width() % 2 && changing_.width() != size.width())
        changing_ = QRect(QPoint(0, 0), size);
    if (changing_.size() == size) {
        sws_ = Converter(size, target);
        return;
    }
    // The viewport is converted a band of rows at a time, into a small buffer that stays in
    // the cache; the last band takes what is left. Colour shared by two rows is filtered
    // across rows: that is converted in one piece, as the whole frame would be.
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(target);
    const int rows =
        desc && desc->log2_chroma_h ? size.height() : std::min(BandRows, size.height());
    sws_ = Converter(QSize(changing_.width(), rows), target);
    // A context is made for one height: 1080 rows are 33 bands of 32 and one of 24, which needs
    // its own.
    if (const int rest = size.height() % rows)
        lastBand_ = Converter(QSize(changing_.width(), rest), target);
    if ((band_ = av_frame_alloc())) {
        band_->format = target;
        band_->width = changing_.width();
        band_->height = rows;
        if (av_frame_get_buffer(band_, 0) < 0)
            av_frame_free(&band_);
    }
}

FrameConverter::~FrameConverter() {
    sws_freeContext(sws_);
    sws_freeContext(lastBand_);
    av_frame_free(&band_);
}

// The first banded call records background_ for the later ones, so a converter serves one
// background and one thread at a time.
bool FrameConverter::convert(const QImage& image, AVFrame* frame) {
    if (target_ == AV_PIX_FMT_PAL8) {
        auto* pal = reinterpret_cast<quint32*>(frame->data[1]);
        const auto& colours = palette_->colours();
        std::copy(colours.begin(), colours.end(), pal);
        for (int y = 0; y < size_.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            quint8* out = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
            for (int x = 0; x < size_.width(); ++x)
                out[x] = palette_->index(in[x]);
        }
        return true;
    }
    if (!sws_)
        return false;
    const uint8_t* whole[1] = {image.constBits()};
    const int stride[1] = {int(image.bytesPerLine())};
    if (changing_.size() == size_) {
        sws_scale(sws_, whole, stride, 0, size_.height(), frame->data, frame->linesize);
        return true;
    }
    if (!band_ || (size_.height() % band_->height && !lastBand_))
        return false;
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(target_);
    int step[4] = {};
    av_image_fill_max_pixsteps(step, nullptr, desc);
    // Negating twice rounds up: 1921 pixels at a shift of 1 are 961 chroma samples. step holds the
    // bytes from one sample to the next.
    const auto lineBytes = [&](int p, int width) {
        const int shift = p == 1 || p == 2 ? desc->log2_chroma_w : 0;
        return std::size_t(-((-width) >> shift)) * std::size_t(step[p]);
    };
    if (background_[0].empty()) {
        // The first frame, whole; what lies outside the viewport never changes, and is the
        // same on every row: one row of each plane is kept.
        SwsContext* full = Converter(size_, target_);
        if (!full)
            return false;
        sws_scale(full, whole, stride, 0, size_.height(), frame->data, frame->linesize);
        sws_freeContext(full);
        for (int p = 0; p < 4 && frame->data[p]; ++p)
            background_[std::size_t(p)].assign(frame->data[p],
                                               frame->data[p] + lineBytes(p, size_.width()));
        return true;
    }
    // libswscale's vector code writes whole blocks of pixels, past the end of a line that
    // is not a multiple of their width: into the padding of a buffer of its own, but into
    // the background beside the viewport if it wrote into the frame itself. So the
    // viewport goes through a buffer of its own and is copied in, byte for byte.
    const int rows = band_->height;
    for (int top = 0; top < size_.height(); top += rows) {
        const int height = std::min(rows, size_.height() - top);
        SwsContext* sws = height == rows ? sws_ : lastBand_;
        const uint8_t* src[1] = {image.constScanLine(top) + changing_.left() * 4};
        sws_scale(sws, src, stride, 0, height, band_->data, band_->linesize);
        for (int p = 0; p < 4 && frame->data[p]; ++p) {
            const int shiftY = p == 1 || p == 2 ? desc->log2_chroma_h : 0;
            const std::size_t line = lineBytes(p, size_.width());
            const std::size_t from = lineBytes(p, changing_.left());
            const std::size_t middle = lineBytes(p, changing_.width());
            const uint8_t* background = background_[std::size_t(p)].data();
            // Formats whose rows share chroma are converted in one band, so top is 0 whenever
            // shiftY is not, and nothing is rounded away.
            const int firstRow = top >> shiftY;
            const int bandRows = -((-height) >> shiftY);
            for (int y = 0; y < bandRows; ++y) {
                uint8_t* out = frame->data[p] + std::ptrdiff_t(firstRow + y) * frame->linesize[p];
                // Background, converted middle, background again. The even left edge keeps chroma
                // offsets exact: 100 pixels are 50 samples at half width.
                std::memcpy(out, background, from);
                std::memcpy(out + from, band_->data[p] + std::ptrdiff_t(y) * band_->linesize[p],
                            middle);
                std::memcpy(out + from + middle, background + from + middle, line - from - middle);
            }
        }
    }
    return true;
}

} // namespace rollvane
