/*
 * Holds the wording of the help, one list of paragraphs for each topic, and joins a list into a
 * single text on request. HelpParagraphs() picks the list and translates it; HelpText() calls it
 * and puts a blank line between the paragraphs. No state is kept, so each call looks the
 * translations up afresh and follows a change of language made since the last one. The wording
 * describes windows, buttons and limits that are defined elsewhere, so it has to be kept in step
 * with them by hand.
 */
#include "help/helptexts.h"

#include <QCoreApplication>

namespace rollvane {

// The whole English paragraph is the key under which its translation is found, together with the
// context "rollvane::HelpTexts". Changing even a comma makes a new key, and the English text shows
// until the translation is updated. With no translation installed, translate() returns the English
// as it stands. The paragraphs have to stay literals inside the call, because the extraction tool
// reads the source and cannot follow a variable.
QStringList HelpParagraphs(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Intro:
        // The compiler joins the adjacent literals with nothing between them, so each piece needs
        // its own space at the end or two words run together. The outer braces make a list of one
        // paragraph, to which HelpText() adds no separator. This topic has PictureKind::None in
        // the layout table, and its text accordingly mentions no picture.
        return {QCoreApplication::translate(
            "rollvane::HelpTexts",
            "Rollvane recreates the opening or closing credits of a film on your screen. "
            "It rolls text credits only, without animated graphics, but each part of the "
            "roll can use any of the fonts installed on your system, in any size, style and "
            "colour you like. Where a sound card is present, the roll can be accompanied by "
            "music or speech from a WAV file of your choice. Write your credits in the Set-Up "
            "window, choose the speed, background and sound in the Settings window, and "
            "press Play to watch them roll.")};
    case HelpTopic::Concept:
        // The limit of fifteen areas is written out in words here and is not taken from MaxAreas,
        // so a change of that constant does not reach this text. The second paragraph speaks of
        // the picture "beside this text", which holds because the layout table puts Concept's
        // picture on the left, ending at 120 + 2280 = 2400 twips, and its text from 2580 on.
        return {QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Each script area is assigned a specific place as it is scrolled. A script "
                    "has up to fifteen areas, and they always follow one another in order: area "
                    "1 comes first, then area 2, and so on down to area 15. You may use any area "
                    "or leave it empty; an empty area simply rolls by as a gap. The boundaries "
                    "between the areas cannot be seen during playback, which scrolls from area 1 "
                    "through to the last area in use. Each area has one font, size, style and "
                    "colour of its own, so a title, a list of names and a closing line can each "
                    "look different."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "During playback the player's viewing window shows about two areas at a time. "
                    "The areas rise from the bottom of the viewing window, and each area vanishes "
                    "as it reaches the top edge of the viewing window, just like the credits at "
                    "the end of a film. The picture beside this text shows the fifteen areas as "
                    "they lie one below the other in the roll.")};
    case HelpTopic::SetUp:
        // Four paragraphs, from editing an area, through the script file and the other windows, to
        // exporting. Button names, the "New" shown for an unsaved script and the Ctrl+E shortcut
        // are plain words in the text, so renaming a button or moving a shortcut means editing
        // them here too. A translation should use the same words for the buttons as the translated
        // windows do, or readers will look for captions that are not there.
        return {QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "The Set-Up display is where you create your script. It is the hub from "
                    "which every other window is opened. The heading at the top tells you which "
                    "area, from 1 to 15, you are editing, and the text of that area is typed into "
                    "the text box below it. The three alignment buttons set the area's text to the "
                    "left, the centre or the right; the alignment is used when the script is "
                    "played. The Fonts button opens the font dialog, in which you choose the "
                    "font, size, style and colour of the current area; the text box shows your "
                    "choice at once. The VCR buttons under the alignment buttons move to the "
                    "first area, the previous area, the next area and the last area in use. The "
                    "text of an area is stored in the script when you leave it with one of the "
                    "two centre buttons, Previous or Next."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "The Current File display shows the folder and name of the script you are "
                    "working on; it says \"New\" until you use Save or Load. New clears the whole "
                    "script and starts again without saving. Play opens the player with your "
                    "script ready on its stage; the roll starts when you press the player's own "
                    "Play button. Save writes the script, with its settings, to a script file, "
                    "and Load reads a saved script back in."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Settings opens the Settings window, in which you choose the scroll speed, a "
                    "black background and a WAV sound for the playback. Help opens this help, "
                    "About tells you which version of Rollvane you have, and Exit ends the "
                    "program at once, without saving."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Export Video (Ctrl+E, or a right-click on the window's background) turns the "
                    "roll into a film for an editing program, a stream or the web: an MP4 file, "
                    "a QuickTime ProRes or WebM file whose background can be transparent for "
                    "laying the credits over footage, an animated GIF, or a folder of PNG "
                    "pictures. Choose the size and the frame rate, and how the roll moves: at the "
                    "player's speed, fitted to a running time, or ending with the script's WAV "
                    "sound. Before you start, the dialog tells you how far the roll moves in "
                    "each frame and how long the film runs; the roll moves the same whole number "
                    "of pixels in every frame, so it glides without shimmer or judder. A letter "
                    "that no installed font can draw is named before anything is made. Cancel "
                    "stops the export and leaves no file behind.")};
    case HelpTopic::Settings:
        // The speed figures in the second paragraph belong together. A step every tenth of a
        // second at 0 is a wait of 100 ms; twice as fast at +5 is 50 ms, and half the speed at -10
        // is 200 ms, which fits 10 ms for each unit of speed. By that rule +10 would leave no
        // wait, but twenty times as fast means 5 ms, so the top speed is an exception. If the
        // player's timing changes, all these figures need working out again.
        return {QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "The Settings window is where you may select attributes for your current "
                    "script. They are saved with the script, so each script keeps its own "
                    "speed, background and sound. The window has three sections: the scroll "
                    "speed at the top left, the screen background at the top right, and the "
                    "sound set-up below them."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "The speed runs from -10 to +10, and 0 is the normal speed. Move the scroll "
                    "bar up to roll faster and down to roll slower; the arrows change the speed "
                    "by one step, and a click in the bar changes it by four. The number shows the "
                    "speed chosen. At 0 the roll moves up one small step every tenth of a second, "
                    "gliding smoothly from one step to the next. "
                    "Each step up shortens that wait, so +5 rolls twice as fast as 0 and +10 "
                    "twenty times as fast; each step down lengthens it, so -10 rolls at half the "
                    "normal speed."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Blacken puts a black screen behind the player while the script plays, hiding "
                    "the desktop without closing anything on it. Normal leaves the background as "
                    "it is."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "The Sounds button lets you pick any WAV file. Its folder and name then appear "
                    "under \"Current Sound File:\", and the choice is kept even if you press "
                    "Cancel; cancelling the file dialog keeps the sound you had before. The sound "
                    "plays with the roll only when \"Activate Sounds\" is checked and your "
                    "computer has a sound device; without one, Rollvane tells you so when you "
                    "press Accept, switches the sound off and forgets the sound file."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Accept applies the speed, background and sound switch and closes the window. "
                    "A roll that is running, even behind the Set-Up window, takes up the new speed "
                    "at once, and switching the sound off stops a sound that is playing; a sound "
                    "switched on starts with the player's next Play or Pause, and the background "
                    "changes at the next Play. Cancel closes the window and leaves them as they "
                    "were.")};
    case HelpTopic::Playing:
        // The second paragraph counts as it goes. The seven buttons are Play, Stop, Pause,
        // Restart, Goto End, Go Back and Go Forward, and "these four" means the last four of them,
        // so a button added or moved in the sentence can make either number wrong. As with
        // Concept, "beside this text" relies on the layout table placing the picture to the left
        // of the text.
        return {QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "When you have finished editing your script then you may want to play it "
                    "back. Press Play in the Set-Up window: the player opens with your script, in "
                    "all its fonts, sizes, colours and alignments, ready on its stage. You "
                    "can move the player anywhere on the screen by dragging its blue curtain with "
                    "the left mouse button. A double-click on the curtain takes you back to the "
                    "Set-Up window while the roll and the sound carry on behind the scenes; the "
                    "next Play shows the roll where it has got to. Pressing a character key (a "
                    "letter, a digit, Space, Enter, Escape or Backspace) closes the player "
                    "instead, and its sound with it; the next Play starts it afresh."),
                QCoreApplication::translate(
                    "rollvane::HelpTexts",
                    "Along the bottom of the player are seven VCR buttons. Play starts the roll. "
                    "Stop halts it and takes it back to the start. Pause halts the roll where it "
                    "is, and a second press of Pause sets it going again. Restart rolls again "
                    "from the start, Goto End jumps ahead so that the last areas of your script "
                    "roll up next, and Go Back 1 area and Go Forward 1 area move the roll by one "
                    "area; these four also start a halted roll. The sound starts with Play and "
                    "with Pause; Pause also holds the sound where it is, and it goes on from "
                    "there with the roll. Stop, Restart and Goto End stop the sound; a stopped "
                    "sound starts again from its beginning. The picture beside "
                    "this text names each of the buttons.")};
    }
    // Reached only by a value that none of the cases names. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point out a topic added without a text.
    // The empty list becomes an empty string in HelpText().
    return {};
}

QString HelpText(HelpTopic topic) {
    // The separator goes only between paragraphs: Set-Up's four get three blank lines, Intro's
    // single one gets none, and nothing trails at the end. Each line break is the pair \r\n, so
    // code that counts characters or searches for a lone \n\n has to allow for that.
    return HelpParagraphs(topic).join(QStringLiteral("\r\n\r\n"));
}

} // namespace rollvane
