#pragma once
// How the roll moves through an export: a whole number of device pixels every frame,
// the same for the whole export, so that the text never shimmers or judders.

#include "core/roll/framemotion.h"
#include "export/exportsettings.h"

#include <QRectF>
#include <QString>

namespace rollvane {

class RollLayout;
struct Script;

struct ExportPlan {
    qreal scale = 1;    // frame pixels per pixel of the player at 96 dots per inch
    QRectF viewport;    // where the player's viewport stands in the frame
    int firstTop = 0;   // the roll's top in frame 0, in pixels below the viewport's top
    int step = 1;       // pixels the roll moves up every frame
    int rollFrames = 0; // frames up to the first one with every text gone
    int frameCount = 0; // all frames, with the blank ones at the end
    FrameRate rate;

    int rollTop(int frame) const { return firstTop - step * frame; }
    int blankFrames() const { return frameCount - rollFrames; }
    double seconds() const { return frameCount / rate.value(); }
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

// The plan for the settings; `soundSeconds` is the sound's length for ExportMotion::FitSound.
Result PlanExport(const Script& script, const RollLayout& layout, const ExportSettings& settings,
                  double soundSeconds, ExportPlan& plan);

// "step 3 px per frame, 812 frames, 27.07 s at 30 fps" and the blank frames if any.
QString DescribePlan(const ExportPlan& plan);

} // namespace rollvane
