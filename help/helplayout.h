/*
 * Gives the index, the five topics and the about window their sizes and positions as compile-time
 * constants. Window code turns the rectangles into pixels with `toPixels()`. What differs from
 * topic to topic sits in one table, which the index walks to build its labels and `topic()` reads
 * by number.
 */
#pragma once
// Where everything of the help windows lies, in twips of their client areas.

#include "core/style/twips.h"
#include "help/helptexts.h"

namespace rollvane::helplayout {

// The index.
constexpr int IndexWidth = 7425;
constexpr int IndexHeight = 5295;
constexpr TwipsRect IndexTitle{60, 180, 7275, 495};   // Label1
constexpr TwipsRect IndexPrompt{300, 840, 6615, 495}; // Label6
constexpr TwipsRect IndexExit{180, 4680, 1515, 495};  // Command1
constexpr int TopicLabelLeft = 2400;
constexpr int TopicLabelWidth = 2475;
constexpr int TopicLabelHeight = 375;

// What a topic's picture is: none, the area column asset, or a live window's picture.
enum class PictureKind { None, AreaColumn, Window };

// Rows are filled by position, so adding or moving a member means changing each row.
// QT_TRANSLATE_NOOP only marks a caption for extraction; it must still go through `translate()`
// with the same context when shown.
struct Topic {
    HelpTopic topic;
    const char* labelCaption;
    // This value sets the order on screen, not the row's place: Intro is the last row but, at
    // 1560, the top label. The others follow 480 twips apart, down to Playing at 3480.
    int labelTop;
    const char* windowName;
    const char* caption;
    int width, height; // client area
    const char* pictureName;
    PictureKind pictureKind;
    const char* pictureOf; // the window shown in the picture
    TwipsRect picture;
    // At 15 twips to the pixel, Set-Up's 4890 by 6030 rectangle is exactly 326 by 402, while
    // Concept's 2280 by 6345 gives 152 by 423 for a size of 150 by 421.
    int pictureWidthPx, pictureHeightPx;
    TwipsRect text;
    TwipsRect back;
};

// Indexed by the topic number (the index label's number).
inline constexpr Topic Topics[HelpTopicCount] = {
    {HelpTopic::Concept,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Concept"),
     2040,
     "Help_Concept",
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", " Help  (Concept)"),
     7305,
     6375,
     "Image1",
     PictureKind::AreaColumn,
     "",
     {120, 0, 2280, 6345},
     150,
     421,
     {2580, 60, 4575, 5595},
     {4080, 5820, 1335, 435}},
    {HelpTopic::SetUp,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Set-Up"),
     2520,
     "Help_SetUp",
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Help  (Set-Up)"),
     9975,
     6765,
     "Image2",
     PictureKind::Window,
     "Setup",
     {60, 60, 4890, 6030},
     326,
     402,
     {5160, 60, 4695, 6015},
     {3600, 6240, 1335, 435}},
    {HelpTopic::Settings,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Settings"),
     3000,
     "Help_Settngs",
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Help  (Settings)"),
     10530,
     5670,
     "Image3",
     PictureKind::Window,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Settings"),
     {60, 60, 6420, 4965},
     428,
     331,
     {6600, 60, 3795, 4935},
     {4800, 5160, 1335, 435}},
    {HelpTopic::Playing,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Playing"),
     3480,
     "Help_Playing",
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Help  (Playing)"),
     9855,
     5535,
     "Image1",
     PictureKind::Window,
     "scroll",
     {60, 60, 5580, 4785},
     372,
     319,
     {5820, 60, 3915, 4755},
     {4260, 4980, 1335, 435}},
    {HelpTopic::Intro,
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Introduction"),
     1560,
     "Help_Intro",
     QT_TRANSLATE_NOOP("rollvane::HelpLayout", "Introduction"),
     7425,
     5880,
     "",
     PictureKind::None,
     "",
     {0, 0, 0, 0},
     0,
     0,
     {180, 120, 7035, 5055},
     {3060, 5340, 1335, 435}},
};

// Nothing is searched or range-checked: each row must stand at the position equal to its HelpTopic
// value.
constexpr const Topic& topic(HelpTopic t) {
    return Topics[int(t)];
}

// The about window.
constexpr int AboutWidth = 4035;
constexpr int AboutHeight = 3240;
constexpr TwipsRect AboutPanel{0, 0, 4035, 3255};    // Label3D1
constexpr TwipsRect AboutEmblem{60, 60, 3780, 1755}; // Image1
constexpr TwipsRect AboutOk{1440, 2460, 975, 615};   // PicBtn9(1)
constexpr int AboutPanelBevel = 3;

} // namespace rollvane::helplayout
