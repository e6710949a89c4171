#pragma once
// How the roll moves through an export: a whole number of device pixels every frame,
// the same for the whole export, so that the text never shimmers or judders.

#include "core/roll/framemotion.h"
#include "export/exportsettings.h"

#include <QRectF>
#include <QString>

#include <algorithm>

namespace rollvane {

class RollLayout;
struct Script;

struct ExportPlan {
    qreal scale = 1;    // frame pixels per pixel of the player at 96 dots per inch
    QRectF viewport;    // where the player's viewport stands in the frame
    int firstTop = 0;   // the roll's top in frame 0, in pixels below the viewport's top
    int step = 1;       // pixels the roll moves up every moving frame
    int rollFrames = 0; // frames up to the first one with every text gone (or the card held)
    int frameCount = 0; // all frames, with the blank ones at the end
    FrameRate rate;
    // A running time is met exactly by these, in this order:
    int spacing = 0;    // whole pixels added to (or, below 0, taken from) every gap between slots
    int leadIn = 0;     // pixels of black added before the first area (in firstTop already)
    int holdFrame = -1; // the first frame of the held end card; -1 when nothing holds
    int fadeFrames = 0; // the last frames fade out linearly
    // Interlaced frames: two fields, the second drawn half a step (a whole number of
    // lines: the step is even) further on. `fieldShift` is that half step in a plan that
    // draws the second fields, 0 in one that draws the first.
    ExportFields fields = ExportFields::Progressive;
    int fieldShift = 0;

    // The roll's top in frame `frame`: it stands still from the held card on.
    int rollTop(int frame) const {
        if (holdFrame >= 0 && frame >= holdFrame)
            return firstTop - step * holdFrame;
        return firstTop - step * frame - fieldShift;
    }
    bool interlaced() const { return fields != ExportFields::Progressive; }
    // The same plan for the fields that come second in time.
    ExportPlan secondFields() const {
        ExportPlan second = *this;
        second.fieldShift = step / 2;
        return second;
    }
    // How far label n stands below its slot on the roll.
    int labelShift(int n) const { return spacing * (n - 1); }
    // Label n's top in frame `frame`, in pixels below the viewport's top, given its slot's
    // top on the roll.
    double labelTop(int n, int frame, double slotTop) const {
        return rollTop(frame) + labelShift(n) + slotTop;
    }
    bool holds() const { return holdFrame >= 0; }
    int heldFrames() const { return holds() ? frameCount - holdFrame : 0; }
    int blankFrames() const { return holds() ? 0 : frameCount - rollFrames; }
    double seconds() const { return frameCount / rate.value(); }
    // How much of the picture frame `frame` shows: 1, falling linearly over the fade to
    // 0 on the last frame.
    double fadeLevel(int frame) const {
        const int into = frame - (frameCount - fadeFrames);
        return fadeFrames <= 0 || into < 0 ? 1.0 : double(fadeFrames - 1 - into) / fadeFrames;
    }
};

// The viewport's height fills the frame's height; it is centred across the width (the
// core's frame fit): frame pixels per pixel of the player, and where the viewport stands.
qreal ScaleForFrame(QSize frame);
QRectF ViewportInFrame(QSize frame);

// The player's speed for a tick interval, in whole frame pixels per frame (at least 1),
// as the core's frame motion has it.
int StepForSpeed(int scrollIntervalMs, qreal scale, FrameRate rate);

// Frames from frame 0 to the first frame on which the roll's top stands `rollEnd`
// pixels or more above the viewport's top (that frame included).
int FramesForStep(int firstTop, double rollEnd, int step);

// The most the gaps between slots may grow or shrink in a fit: half the black between
// one slot and the next, in whole pixels at `scale`.
int SpacingBound(qreal scale);

// Whether interlaced frames can be made so: .mov or .mp4, at 25, 29.97 or 30 frames per
// second, a height that splits into two fields (of whole 4:2:0 chroma rows for .mp4).
Result CheckFields(const ExportSettings& settings, ExportFormat format);

// The plan for the settings; `soundSeconds` is the sound's length for ExportMotion::FitSound.
Result PlanExport(const Script& script, const RollLayout& layout, const ExportSettings& settings,
                  double soundSeconds, ExportPlan& plan);

// "step 3 px per frame, 812 frames, 27.07 s at 30 fps" and what the fit used.
QString DescribePlan(const ExportPlan& plan);

} // namespace rollvane
