/*
 * Works out how far the roll moves each frame and how many frames that takes. PlanExport measures
 * the distance to travel, then either takes the player's speed and lets the frame count follow, or
 * fixes the frame count and has FitTravel find a step, a change of the gaps and a lead-in that add
 * up exactly. The functions share no state, and the caller's plan is written only when planning
 * succeeds. CheckFields tests interlaced settings on its own; PlanExport does not call it.
 * DescribePlan puts a finished plan into words.
 */
#include "export/exportplan.h"

#include "core/model/script.h"
#include "core/roll/framemotion.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct PlanText {
    // Gives PlanText a static tr() with this string as its translation context; translations are
    // looked up under it, so changing it loses them.
    Q_DECLARE_TR_FUNCTIONS(rollvane::ExportPlan)
};
} // namespace

qreal ScaleForFrame(QSize frame) {
    return FitRollFrame(frame).pixelRatio();
}

QRectF ViewportInFrame(QSize frame) {
    return QRectF(FitRollFrame(frame).viewport);
}

// The scale is per player pixel; dividing by TwipsPerPixel makes it frame pixels per twip, the
// unit StepPerFrame is given here.
int StepForSpeed(int scrollIntervalMs, qreal scale, FrameRate rate) {
    return StepPerFrame(scrollIntervalMs, scale / TwipsPerPixel, rate.value());
}

int FramesForStep(int firstTop, double rollEnd, int step) {
    // The first frame k with firstTop - step * k + rollEnd <= 0.
    const double distance = firstTop + rollEnd;
    // Taking off 1e-9 keeps a quotient that floating point left a hair above a whole number from
    // costing an extra frame. A roll already past the top needs frame 0 alone.
    const int k = distance <= 0 ? 0 : int(std::ceil(distance / step - 1e-9));
    return k + 1;
}

// Rounded down, so that gaps shrunk by the full bound still keep at least half their height and
// neighbouring slots cannot overlap.
int SpacingBound(qreal scale) {
    const int gapTwips = scrolllayout::LabelPitch - scrolllayout::LabelHeight;
    return int(std::floor(gapTwips / double(TwipsPerPixel) * scale / 2));
}

namespace {
// The most frames an export makes (24 hours at 115 fps); a longer one is refused before
// it is planned.
constexpr double MostFrames = 10'000'000;

// Rounds up for either sign; `b` must be above 0. C++ division cuts towards zero, so negative
// values take their own branch: 7/3 gives 3, -7/3 gives -2.
int CeilDiv(long long a, long long b) {
    return int(a >= 0 ? (a + b - 1) / b : -((-a) / b));
}
// Rounds down for either sign, with `b` above 0: 7/3 gives 2, -7/3 gives -3.
int FloorDiv(long long a, long long b) {
    return int(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// The roll's travel of `distance` pixels (at spacing 0; `gaps` gaps between slots lie
// on the way) made exactly `frames` steps of one whole step: the gaps take up what they
// can within `bound`, black before the first area the rest. `fixedStep` 0 takes the
// smallest step that gets there.
struct Travel {
    int step = 1;
    int spacing = 0;
    int leadIn = 0;
};
// Keeps step * frames = distance + gaps * spacing + leadIn. For distance 1210, 4 gaps, 300 frames,
// bound 10 and unit 1, the gaps could give up 40, so the step is 1170/300 rounded up, 4. The
// target is 1200, 10 short; spacing becomes -3, which takes 12, and leadIn gives 2 back. `frames`
// must be above 0 when no step is fixed.
Travel FitTravel(int distance, int gaps, int frames, int bound, int fixedStep, int unit) {
    Travel t;
    // `unit`: the step is a multiple of it (2 for interlaced frames).
    t.step = fixedStep > 0
                 ? fixedStep
                 : unit * std::max(1, CeilDiv(CeilDiv(distance - (long long)gaps * bound, frames),
                                              unit));
    // Widened before multiplying, since a step times millions of frames can pass the range of int.
    const long long target = (long long)t.step * frames;
    // Rounding the spacing down leaves a remainder of 0 or more for the lead-in; rounding to
    // nearest could make it negative. Without gaps the lead-in takes everything.
    if (gaps > 0)
        t.spacing = std::clamp(FloorDiv(target - distance, gaps), -bound, bound);
    t.leadIn = int(target - distance - (long long)gaps * t.spacing);
    return t;
}

// Rounds up to hundredths, so that the shortest time named in a message is itself long enough: 91
// frames at 30 fps last 3.033 s and read 3.04.
QString Seconds(double seconds) {
    return QString::number(std::ceil(seconds * 100 - 1e-6) / 100, 'f', 2);
}
} // namespace

// `settings.rate` must be above 0. On failure `plan` keeps what it held. `soundSeconds` is read
// only for ExportMotion::FitSound.
Result PlanExport(const Script& script, const RollLayout& layout, const ExportSettings& settings,
                  double soundSeconds, ExportPlan& plan) {
    ExportPlan p;
    p.rate = settings.rate;
    p.scale = ScaleForFrame(settings.size);
    p.viewport = ViewportInFrame(settings.size);
    p.firstTop = RollTopDevicePixels(roll::StartPosition, p.scale);
    const int count = std::clamp<int>(script.AreaCount, 1, MaxAreas);
    const double end = RollEnd(layout, count);
    // The area whose ink leaves last, and the one the card shows.
    const int last = LastInkedArea(layout, count);
    const int bound = SpacingBound(p.scale);
    // Rounded up to whole pixels because the roll moves in whole pixels; a fraction of ink left
    // over would still show on the last frame.
    const int throughDistance = int(std::ceil(p.firstTop + end - 1e-9));
    // The roll's top at which the card stands centred, with the gaps as they are.
    const int holdDistance = p.firstTop - CardCentredTop(layout, count, p.viewport.height());
    const bool fitted = settings.motion != ExportMotion::PlayerSpeed;
    // Interlaced: the player's speed per field, twice that a frame.
    p.fields = settings.fields;
    // An even step lets ExportPlan::secondFields halve it without a remainder.
    const int unit = p.interlaced() ? 2 : 1;
    // The player's step is found at the field rate and then doubled: at 25 frames per second it is
    // worked out for 50, and 2 px per field become 4 px per frame.
    const FrameRate pictureRate = p.interlaced() ? FrameRate{p.rate.num * 2, p.rate.den} : p.rate;
    const int playerStep = script.ScrollInterval > 0
                               ? unit * StepForSpeed(script.ScrollInterval, p.scale, pictureRate)
                               : 0;

    if (!fitted) {
        if (playerStep == 0)
            return Result::Failure(
                PlanText::tr("the script's scroll interval is %1 ms, which does not move "
                             "the roll (give a duration instead)")
                    .arg(script.ScrollInterval));
        if (settings.hold == ExportHold::Rest)
            return Result::Failure(
                PlanText::tr("a hold without seconds needs a running time to fill"));
        p.step = playerStep;
        // The lead-in makes the roll arrive exactly centred on a whole step. For a distance of
        // 1000 at 3 px, 334 steps cover 1002, so the roll starts 2 px lower and holds from frame
        // 334. A 2 second hold at 30 fps adds 60 frames, 394 in all.
        if (settings.hold == ExportHold::Seconds) {
            const int held = std::max(1, int(std::lround(settings.holdSeconds * p.rate.value())));
            const int moving = std::max(1, CeilDiv(holdDistance, p.step));
            p.leadIn = p.step * moving - holdDistance;
            p.firstTop += p.leadIn;
            p.holdFrame = moving;
            p.rollFrames = moving + 1;
            p.frameCount = moving + held;
        } else {
            p.rollFrames = FramesForStep(p.firstTop, end, p.step);
            p.frameCount = p.rollFrames;
        }
    } else {
        const double seconds =
            settings.motion == ExportMotion::FitSound ? soundSeconds : settings.durationSeconds;
        // Written as a negation so that a NaN is refused too.
        if (!(seconds > 0))
            return Result::Failure(PlanText::tr("the running time must be above 0 seconds"));
        const double frames = std::round(seconds * p.rate.value());
        // Tested while still a double: converting a value beyond int's range is undefined.
        if (frames > MostFrames)
            return Result::Failure(PlanText::tr("%1 s is too long a running time").arg(seconds));
        p.frameCount = int(frames);
        // Frame 0 shows the start, so n frames make n - 1 steps; a single frame would leave
        // FitTravel dividing by 0.
        if (p.frameCount < 2)
            return Result::Failure(
                PlanText::tr("%1 s is too short: the roll needs at least two frames").arg(seconds));
        Travel travel;
        if (settings.hold == ExportHold::None) {
            // The last ink leaves on the last frame.
            travel = FitTravel(throughDistance, last - 1, p.frameCount - 1, bound, 0, unit);
            p.rollFrames = p.frameCount;
            // Where the step rounds up so far that more than a second of black would go
            // before the first area, the end card holds for the rest instead.
            if (travel.leadIn > travel.step * std::max(1, int(std::lround(p.rate.value())))) {
                // Say there are no gaps, 1000 frames at 30 fps and 1900 px to go: the step rounds
                // up to 2, covers 1998 and leaves 98 px of black, more than the 60 allowed. If the
                // card is centred after 1300 px, the roll stops at frame 650 instead and holds for
                // 350 frames.
                const int gaps = last - 1;
                const int step =
                    unit * std::max(1, CeilDiv(CeilDiv(holdDistance - (long long)gaps * bound,
                                                       p.frameCount - 1),
                                               unit));
                int moving = CeilDiv(holdDistance, step);
                // With the gaps as they are the card may arrive too late. The step was chosen for
                // gaps shrunk by the full bound, so counting with those fits and leaves at least
                // one held frame.
                if (moving > p.frameCount - 1)
                    moving = CeilDiv(holdDistance - (long long)gaps * bound, step);
                travel = FitTravel(holdDistance, gaps, moving, bound, step, unit);
                p.holdFrame = moving;
                p.rollFrames = moving + 1;
            }
        } else {
            int moving = 0;
            if (settings.hold == ExportHold::Seconds) {
                const int held =
                    std::max(1, int(std::lround(settings.holdSeconds * p.rate.value())));
                // The hold is taken off first and the roll gets the rest: of 300 frames with 90
                // held, 210 steps remain. At least one must, hence held + 1 in the message.
                moving = p.frameCount - held;
                if (moving < 1)
                    return Result::Failure(
                        PlanText::tr("%1 s is too short to hold the last area for %2 s: the "
                                     "shortest running time is %3 s")
                            .arg(seconds)
                            .arg(settings.holdSeconds)
                            .arg(Seconds((held + 1) / p.rate.value())));
                travel = FitTravel(holdDistance, last - 1, moving, bound, 0, unit);
            } else {
                // At the roll's own speed, the card holding for what is left.
                const int step = std::max(unit, playerStep);
                moving = std::max(1, CeilDiv(holdDistance, step));
                // The frame on which the card arrives counts too, so `moving` steps need moving +
                // 1 frames.
                if (moving + 1 > p.frameCount)
                    return Result::Failure(
                        PlanText::tr("%1 s is too short for the roll to reach its last area at "
                                     "%2 px per frame: the shortest running time is %3 s")
                            .arg(seconds)
                            .arg(step)
                            .arg(Seconds((moving + 1) / p.rate.value())));
                travel = FitTravel(holdDistance, last - 1, moving, bound, step, unit);
            }
            // Frames 0 to moving - 1 move; frame `moving` is the first at rest and the last
            // counted in rollFrames.
            p.holdFrame = moving;
            p.rollFrames = moving + 1;
        }
        p.step = travel.step;
        p.spacing = travel.spacing;
        p.leadIn = travel.leadIn;
        p.firstTop += p.leadIn;
    }
    // Even a fade that rounds to 0 frames gets one, and with one frame fadeLevel is 0 on the last
    // frame alone. A fade longer than the export covers all of it.
    if (settings.fadeOutSeconds > 0)
        p.fadeFrames =
            std::clamp(int(std::lround(settings.fadeOutSeconds * p.rate.value())), 1, p.frameCount);
    plan = p;
    return {};
}

// The order matters to the user: the format is refused first, then the rate, then the height, and
// only the first reason is reported.
Result CheckFields(const ExportSettings& settings, ExportFormat format) {
    if (settings.fields == ExportFields::Progressive)
        return {};
    const ExportFormatInfo& info = FormatInfo(format);
    if (!info.interlaces())
        return Result::Failure(PlanText::tr("only .mov and .mp4 are made interlaced"));
    const FrameRate allowed[] = {{25, 1}, {30000, 1001}, {30, 1}};
    // Values are compared, so an unreduced fraction passes, but the tolerance is tight: 2997/100
    // differs from 30000/1001 by about 0.00003 and is refused.
    if (std::none_of(std::begin(allowed), std::end(allowed), [&](FrameRate r) {
            return std::abs(r.value() - settings.rate.value()) < 1e-6;
        }))
        return Result::Failure(
            PlanText::tr("interlaced frames are made at 25, 29.97 or 30 frames per second, "
                         "not %1")
                .arg(FrameRateText(settings.rate)));
    if (settings.size.height() % info.interlacedRows != 0)
        return Result::Failure(PlanText::tr("an interlaced .%1 needs a height divisible by %2, "
                                            "not %3")
                                   .arg(QLatin1String(info.suffix))
                                   .arg(info.interlacedRows)
                                   .arg(settings.size.height()));
    return {};
}

// The first part is always there; the others appear only where the plan used them. A hold and
// blank frames exclude each other, as blankFrames() is 0 while a card holds.
QString DescribePlan(const ExportPlan& plan) {
    QString text = PlanText::tr("step %1 px per frame, %2 frames, %3 s at %4 fps")
                       .arg(plan.step)
                       .arg(plan.frameCount)
                       .arg(plan.seconds(), 0, 'f', 2)
                       .arg(FrameRateText(plan.rate));
    if (plan.interlaced())
        text += (plan.fields == ExportFields::TopFirst
                     ? PlanText::tr(", interlaced, top field first, %1 px per field")
                     : PlanText::tr(", interlaced, bottom field first, %1 px per field"))
                    .arg(plan.step / 2);
    if (plan.spacing > 0)
        text += PlanText::tr("; the areas %1 px further apart").arg(plan.spacing);
    else if (plan.spacing < 0)
        text += PlanText::tr("; the areas %1 px closer together").arg(-plan.spacing);
    if (plan.leadIn > 0)
        text += PlanText::tr("; %1 px of empty background before the first area").arg(plan.leadIn);
    if (plan.holds())
        text += PlanText::tr("; the last area held from frame %1 for %2 frames (%3 s)")
                    .arg(plan.holdFrame)
                    .arg(plan.heldFrames())
                    .arg(plan.heldFrames() / plan.rate.value(), 0, 'f', 2);
    if (plan.fadeFrames > 0)
        text += PlanText::tr("; fading out over the last %1 frames").arg(plan.fadeFrames);
    if (plan.blankFrames() > 0)
        text += PlanText::tr("; the last %1 frames are blank").arg(plan.blankFrames());
    return text;
}

} // namespace rollvane
