#pragma once
// The editor's logic without widgets: which area is shown, the navigation strip's four
// moves, the alignment buttons' states and the font chosen for an area. A window (or a
// test) implements EditorView and forwards presses; the navigator says what to show.

#include "core/model/script.h"
#include "core/style/scriptstyle.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace rollvane {

// The text box uses bare line feeds; the script holds CR LF pairs.
QString ToScriptText(const QString& boxText);
QString FromScriptText(const QString& scriptText);

// An alignment button's look: pressed while its alignment is the selected one, else
// raised.
enum AlignmentState : int { AlignmentPressed = 0, AlignmentRaised = 1 };

// The buttons of the navigation strip.
enum StripButton : int16_t {
    NoButton = 0,
    FirstButton = 1,
    PreviousButton = 2,
    NextButton = 3,
    LastButton = 4
};

struct StripHitRange {
    StripButton button;
    int x0, x1, y0, y1; // twips relative to the strip's picture, bounds included
    QRect highlight;    // pixels of the picture
};
inline constexpr StripHitRange StripHitRanges[4] = {
    {FirstButton, 0, 630, 0, 345, QRect(0, 0, 44, 26)},
    {PreviousButton, 720, 1335, 0, 345, QRect(48, 0, 42, 26)},
    {NextButton, 1440, 2040, 0, 345, QRect(95, 0, 42, 26)},
    {LastButton, 2130, 2745, 0, 345, QRect(142, 0, 44, 26)},
};
// The range holding the point, or nullptr.
const StripHitRange* HitStrip(QPoint twips);

// What the editor window shows; the navigator drives it.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void showTitle(const QString& caption) = 0;
    // The text box's text with CR LF line breaks.
    virtual QString typedText() const = 0;
    // Area `area`'s text (CR LF line breaks), in `look` (which showLook() then shows, when
    // it differs from the last one shown); the view may keep what it made of an area's
    // text and show it again while the text is the same.
    virtual void showText(const QString& scriptText, int area, const TextLook& look) = 0;
    // The script's texts were replaced (start-up, New, Load): nothing kept of them is
    // shown again.
    virtual void forgetAreaTexts() = 0;
    virtual void showLook(const TextLook& look) = 0;
    virtual void showAlignmentState(int button, AlignmentState state) = 0;
    virtual void invertStrip(const QRect& pixels) = 0;
    virtual void repaintStrip() = 0;
};

class AreaNavigator {
public:
    AreaNavigator(Script& script, EditorView& view);

    // The editor's start-up: area 1 of one, 100 ms if no interval yet, a fresh text box,
    // left alignment selected. The areas themselves are not touched.
    void startUp();

    void showArea(int n);
    // a = 0, 1 or 2 selects that button and raises the other two; any other value
    // leaves all three as they are.
    void showAlignment(int a);

    void pressStrip(QPoint twips);
    // The release position does not matter: the button pressed is the one acted on.
    void releaseStrip();
    // The four moves, also reached from the keyboard.
    void act(StripButton button);

    void selectAlignment(int k);

    // The font dialog's starting values for the current area.
    TextLook fontPresets() const;
    // The font dialog was accepted with `chosen`.
    void applyFont(const TextLook& chosen);

    // New, after the user agreed: the script reset and area 1 shown.
    void newScript();
    // After a successful load: area 1 as First shows it.
    void showLoadedScript();

    int currentArea() const { return currentArea_; }
    StripButton pressedButton() const { return pressedButton_; }
    AlignmentState alignmentState(int button) const;
    TextLook look() const { return look_; }
    // The look area `n` is shown in when Next or Previous reach it.
    TextLook lookAfterMove(int n) const;

private:
    void setLook(const TextLook& look);
    void showLookIfChanged();
    void showAlignmentOfAreaWithFont(int n);
    // The area's own look; a size the box cannot take is `sizeBefore`.
    static TextLook ownLook(const ScriptArea& area, double sizeBefore);

    Script& script_;
    EditorView& view_;
    int currentArea_ = 1;
    StripButton pressedButton_ = NoButton;
    std::array<AlignmentState, 3> alignmentStates_{AlignmentPressed, AlignmentRaised,
                                                   AlignmentRaised};
    TextLook look_;
    std::optional<TextLook> shownLook_; // what the view shows (nothing before the first)
};

} // namespace rollvane
