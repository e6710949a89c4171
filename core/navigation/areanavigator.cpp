#include "core/navigation/areanavigator.h"

#include <QCoreApplication>

namespace rollvane {

QString ToScriptText(const QString& boxText) {
    return WithLineBreaks(boxText, u"\r\n");
}

QString FromScriptText(const QString& scriptText) {
    // A file may carry a bare CR; the text box shows it as a line break too.
    return WithLineBreaks(scriptText, u"\n");
}

const StripHitRange* HitStrip(QPoint p) {
    for (const StripHitRange& r : StripHitRanges)
        if (p.x() >= r.x0 && p.x() <= r.x1 && p.y() >= r.y0 && p.y() <= r.y1)
            return &r;
    return nullptr;
}

AreaNavigator::AreaNavigator(Script& script, EditorView& view)
    : script_(script)
    , view_(view)
    , look_(DefaultLook()) {}

void AreaNavigator::startUp() {
    currentArea_ = 1;
    script_.AreaCount = 1;
    if (script_.ScrollInterval == 0)
        script_.ScrollInterval = 100;
    view_.forgetAreaTexts();
    view_.showText(QString(), 1, DefaultLook());
    setLook(DefaultLook());
    view_.showTitle(
        QCoreApplication::translate("rollvane::AreaNavigator", "Script Area %1").arg(1));
    pressedButton_ = NoButton;
    alignmentStates_ = {AlignmentPressed, AlignmentRaised, AlignmentRaised};
    for (int k = 0; k < 3; ++k)
        view_.showAlignmentState(k, alignmentStates_[std::size_t(k)]);
}

void AreaNavigator::setLook(const TextLook& look) {
    look_ = look;
    showLookIfChanged();
}

void AreaNavigator::showLookIfChanged() {
    // A new font lays the whole text of the box out again: only a look that differs from
    // the one shown is handed over.
    if (shownLook_ && *shownLook_ == look_)
        return;
    shownLook_ = look_;
    view_.showLook(look_);
}

void AreaNavigator::showArea(int n) {
    // Never leave the range of areas, whatever a caller or a file says.
    n = n < 1 ? 1 : (n > MaxAreas ? MaxAreas : n);
    currentArea_ = n;
    view_.showTitle(
        QCoreApplication::translate("rollvane::AreaNavigator", "Script Area %1").arg(n));
    const ScriptArea& area = script_.area(n);
    // No font of its own: the text box keeps its look.
    if (!area.FontName.isEmpty())
        look_ = ownLook(area, look_.PointSize);
    // The text is handed over in the look it is shown in, so that it is laid out once.
    view_.showText(area.Text, n, look_);
    showLookIfChanged();
}

TextLook AreaNavigator::ownLook(const ScriptArea& area, double sizeBefore) {
    TextLook look = LookOfArea(area);
    if (look.PointSize <= 0)
        look.PointSize = sizeBefore; // a size the text box cannot take is skipped
    return look;
}

TextLook AreaNavigator::lookAfterMove(int n) const {
    // Next and Previous set the default look before the area is shown.
    const ScriptArea& area = script_.area(n < 1 ? 1 : (n > MaxAreas ? MaxAreas : n));
    const TextLook before = DefaultLook();
    return area.FontName.isEmpty() ? before : ownLook(area, before.PointSize);
}

void AreaNavigator::showAlignment(int a) {
    if (a != 0 && a != 1 && a != 2)
        return;
    alignmentStates_[std::size_t(a)] = AlignmentPressed;
    view_.showAlignmentState(a, AlignmentPressed);
    for (int k = 0; k < 3; ++k) {
        if (k == a)
            continue;
        alignmentStates_[std::size_t(k)] = AlignmentRaised;
        view_.showAlignmentState(k, AlignmentRaised);
    }
}

AlignmentState AreaNavigator::alignmentState(int button) const {
    return button >= 0 && button < 3 ? alignmentStates_[std::size_t(button)] : AlignmentRaised;
}

void AreaNavigator::pressStrip(QPoint twips) {
    const StripHitRange* hit = HitStrip(twips);
    if (!hit)
        return;
    view_.invertStrip(hit->highlight);
    pressedButton_ = hit->button;
}

void AreaNavigator::releaseStrip() {
    view_.repaintStrip();
    const StripButton button = pressedButton_;
    pressedButton_ = NoButton;
    act(button);
}

void AreaNavigator::showAlignmentOfAreaWithFont(int n) {
    const ScriptArea& area = script_.area(n);
    if (!area.FontName.isEmpty())
        showAlignment(area.Alignment);
}

void AreaNavigator::act(StripButton button) {
    // A press still held on the strip stays remembered: only its release forgets it.
    switch (button) {
    case FirstButton:
        showArea(1);
        showAlignmentOfAreaWithFont(1);
        break;
    case LastButton: {
        const int last = script_.AreaCount;
        showArea(last);
        showAlignmentOfAreaWithFont(currentArea_);
        break;
    }
    case PreviousButton: {
        script_.area(currentArea_).Text = view_.typedText();
        if (currentArea_ > script_.AreaCount)
            showAlignment(0);
        else
            showAlignment(script_.area(currentArea_ > 1 ? currentArea_ - 1 : 1).Alignment);
        // The default look, shown only if the area shown next keeps it (showArea).
        look_ = DefaultLook();
        FillAreaDefaults(script_.area(currentArea_));
        int n = currentArea_ - 1;
        if (n <= 0)
            n = 1;
        showArea(n);
        break;
    }
    case NextButton: {
        script_.area(currentArea_).Text = view_.typedText();
        if (currentArea_ >= script_.AreaCount) {
            if (script_.AreaCount != MaxAreas)
                showAlignment(0);
        } else {
            showAlignment(script_.area(currentArea_ + 1).Alignment);
        }
        look_ = DefaultLook(); // as for Previous
        FillAreaDefaults(script_.area(currentArea_));
        int n = currentArea_ + 1;
        if (n > MaxAreas)
            n = MaxAreas;
        if (n > script_.AreaCount)
            script_.AreaCount = int16_t(n);
        showArea(n);
        break;
    }
    case NoButton:
        break;
    }
}

void AreaNavigator::selectAlignment(int k) {
    if (k != 0 && k != 1 && k != 2)
        return;
    showAlignment(k);
    script_.area(currentArea_).Alignment = int16_t(k);
}

TextLook AreaNavigator::fontPresets() const {
    // The presets (Arial, 12, bold, red) are each replaced by the area's own value.
    TextLook presets = LookOfArea(script_.area(currentArea_));
    // A typeface or size not set yet offers the presets instead.
    if (presets.FontName.isEmpty())
        presets.FontName = AreaDefaults::FontName;
    if (presets.PointSize <= 0)
        presets.PointSize = AreaDefaults::FontSize;
    return presets;
}

void AreaNavigator::applyFont(const TextLook& chosen) {
    setLook(chosen);
    ScriptArea& area = script_.area(currentArea_);
    area.FontName = chosen.FontName;
    area.FontSize = RoundFontSize(chosen.PointSize);
    area.Bold = chosen.Bold ? True16 : False16;
    area.Italic = chosen.Italic ? True16 : False16;
    area.Underline = chosen.Underline ? True16 : False16;
    area.Strikethrough = chosen.Strikethrough ? True16 : False16;
    area.Colour = chosen.Colour;
}

void AreaNavigator::newScript() {
    ResetScript(script_);
    view_.forgetAreaTexts();
    currentArea_ = 1;
    view_.showTitle(
        QCoreApplication::translate("rollvane::AreaNavigator", "Script Area %1").arg(1));
    showAlignment(0);
    showArea(1);
}

void AreaNavigator::showLoadedScript() {
    view_.forgetAreaTexts();
    showArea(1);
    showAlignmentOfAreaWithFont(1);
}

} // namespace rollvane
