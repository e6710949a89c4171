#include "export/exportplan.h"

#include "core/model/script.h"
#include "core/roll/framemotion.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"

#include <algorithm>
#include <cmath>

namespace rollvane {

qreal ScaleForFrame(QSize frame) {
    return FitRollFrame(frame).pixelRatio();
}

QRectF ViewportInFrame(QSize frame) {
    const RollFrame fit = FitRollFrame(frame);
    // A frame narrower than the viewport cuts the roll on both sides, centred.
    const int full = DevicePixelsAtScale(scrolllayout::Picture100.rect.width, fit.scale);
    if (fit.viewport.width() < full)
        return QRectF((frame.width() - full) / 2, 0, full, frame.height());
    return QRectF(fit.viewport);
}

int StepForSpeed(int scrollIntervalMs, qreal scale, FrameRate rate) {
    return StepPerFrame(scrollIntervalMs, scale / TwipsPerPixel, rate.value());
}

int FramesForStep(int firstTop, double rollEnd, int step) {
    // The first frame k with firstTop - step * k + rollEnd <= 0.
    const double distance = firstTop + rollEnd;
    const int k = distance <= 0 ? 0 : int(std::ceil(distance / step - 1e-9));
    return k + 1;
}

Result PlanExport(const Script& script, const RollLayout& layout, const ExportSettings& settings,
                  double soundSeconds, ExportPlan& plan) {
    ExportPlan p;
    p.rate = settings.rate;
    p.scale = ScaleForFrame(settings.size);
    p.viewport = ViewportInFrame(settings.size);
    p.firstTop = RollTopDevicePixels(roll::StartPosition, p.scale);
    const double end = RollEnd(layout, script.AreaCount);

    if (settings.motion == ExportMotion::PlayerSpeed) {
        if (script.ScrollInterval <= 0)
            return Result::Failure(
                QStringLiteral("the script's scroll interval is %1 ms, which does not move "
                               "the roll (give a duration instead)")
                    .arg(script.ScrollInterval));
        p.step = StepForSpeed(script.ScrollInterval, p.scale, p.rate);
        p.rollFrames = FramesForStep(p.firstTop, end, p.step);
        p.frameCount = p.rollFrames;
    } else {
        const double seconds =
            settings.motion == ExportMotion::FitSound ? soundSeconds : settings.durationSeconds;
        if (!(seconds > 0))
            return Result::Failure(QStringLiteral("the running time must be above 0 seconds"));
        const double frames = std::round(seconds * p.rate.value());
        if (frames > 10'000'000)
            return Result::Failure(QStringLiteral("%1 s is too long a running time").arg(seconds));
        p.frameCount = int(frames);
        if (p.frameCount < 2)
            return Result::Failure(
                QStringLiteral("%1 s is too short: the roll needs at least two frames")
                    .arg(seconds));
        // The smallest whole step with which the roll is through in time.
        const int distance = int(std::ceil(p.firstTop + end));
        int step = std::max(1, int(std::ceil(double(distance) / (p.frameCount - 1))) - 1);
        while (FramesForStep(p.firstTop, end, step) > p.frameCount)
            ++step;
        p.step = step;
        p.rollFrames = FramesForStep(p.firstTop, end, p.step);
    }
    plan = p;
    return {};
}

QString DescribePlan(const ExportPlan& plan) {
    QString text = QStringLiteral("step %1 px per frame, %2 frames, %3 s at %4 fps")
                       .arg(plan.step)
                       .arg(plan.frameCount)
                       .arg(plan.seconds(), 0, 'f', 2)
                       .arg(FrameRateText(plan.rate));
    if (plan.blankFrames() > 0)
        text += QStringLiteral("; the last %1 frames are blank").arg(plan.blankFrames());
    return text;
}

} // namespace rollvane
