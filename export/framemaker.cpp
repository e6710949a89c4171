#include "export/framemaker.h"

#include "core/model/script.h"
#include "core/style/scriptstyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace rollvane {

FrameMaker::FrameMaker(const Script& script, const ExportPlan& plan, QSize size,
                       ExportBackground background)
    : layout_(LabelsOfScript(script), plan.scale)
    , plan_(plan)
    , transparent_(background == ExportBackground::Transparent)
    , image_(size, transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) {
    // Point sizes are those of the player's screen: 96 dots per inch.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(transparent_ ? Qt::transparent : Qt::black);
}

const QImage& FrameMaker::frame(int index) {
    if (transparent_)
        image_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    const int top = plan_.rollTop(index);
    {
        QPainter painter(&image_);
        DrawRollFrame(painter, layout_, plan_.viewport, top,
                      transparent_ ? QColor(Qt::transparent) : QColor(Qt::black));
    }
    if (transparent_)
        straighten(top);
    return image_;
}

void FrameMaker::straighten(int rollTop) {
    // Only label bands hold ink; each band is one colour, so the straight colour of
    // every pixel in it is that colour whatever its coverage.
    const int left = std::max(0, int(std::floor(plan_.viewport.left())));
    const int right = std::min(image_.width(), int(std::ceil(plan_.viewport.right())));
    const int y0 = int(plan_.viewport.top());
    std::vector<quint32> rowColour(std::size_t(image_.height()), 0);
    for (int n = 1; n <= MaxAreas; ++n) {
        const LabelState& label = layout_.label(n);
        if (label.Caption.isEmpty())
            continue;
        const QRectF slot = layout_.slotRect(n).translated(0, y0 + rollTop);
        const int from = std::max(0, int(std::floor(slot.top())));
        const int to = std::min(image_.height(), int(std::ceil(slot.bottom())) + 1);
        for (int y = from; y < to; ++y)
            rowColour[std::size_t(y)] = ScriptColour(label.Look.Colour).rgb() & 0x00FFFFFF;
    }
    for (int y = 0; y < image_.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image_.scanLine(y));
        const quint32 colour = rowColour[std::size_t(y)];
        for (int x = left; x < right; ++x)
            line[x] = (line[x] & 0xFF000000u) | colour;
    }
    image_.reinterpretAsFormat(QImage::Format_ARGB32);
}

GifPalette::GifPalette(const Script& script) {
    std::vector<QRgb> base;
    const int count = std::clamp<int>(script.AreaCount, 1, MaxAreas);
    for (int n = 1; n <= count; ++n) {
        const QRgb c = ScriptColour(script.area(n).Colour).rgb() | 0xFF000000u;
        if (c != 0xFF000000u && std::find(base.begin(), base.end(), c) == base.end())
            base.push_back(c);
    }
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

FrameConverter::FrameConverter(QSize size, AVPixelFormat target, const GifPalette* palette)
    : size_(size)
    , target_(target)
    , palette_(palette) {
    if (target_ == AV_PIX_FMT_PAL8)
        return;
    sws_ = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                          target, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(target);
    if (sws_ && desc && !(desc->flags & AV_PIX_FMT_FLAG_RGB)) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range (16-235) YUV out; RGB targets keep full range.
        sws_setColorspaceDetails(sws_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
}

FrameConverter::~FrameConverter() {
    sws_freeContext(sws_);
}

void FrameConverter::convert(const QImage& image, AVFrame* frame) {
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
        return;
    }
    const uint8_t* src[1] = {image.constBits()};
    const int stride[1] = {int(image.bytesPerLine())};
    sws_scale(sws_, src, stride, 0, size_.height(), frame->data, frame->linesize);
}

} // namespace rollvane
