#pragma once
// The window flow: which windows exist, which are shown, and how the program ends.
//
// Every window is opened here: created with its load step if it does not exist, else
// shown and brought to the front. The editor, the player and the help index are hidden
// rather than closed; the others are destroyed when closed.
//
// The flow owns the one script of the run and gives it to each window it makes, with
// the sound system and the file dialogs' folder.

#include "core/model/script.h"
#include "editor/setupwindow.h"
#include "help/aboutwindow.h"
#include "help/helpstartwindow.h"
#include "help/windowpictures.h"
#include "platform/dialogfolder.h"
#include "player/blackwindow.h"
#include "player/scrollwindow.h"
#include "present/presentmodule.h"
#include "settings/settingswindow.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>

namespace rollvane {

class WindowFlow : public QObject {
    Q_OBJECT
public:
    explicit WindowFlow(QObject* parent = nullptr);
    explicit WindowFlow(SoundSystem& sound, QObject* parent = nullptr);
    ~WindowFlow() override;

    // The start-up: the editor prepared, centred, kept above, shown; the player created
    // hidden as soon as the editor has been painted (or at the first Play, if sooner).
    void start();
    // rollvane FILE: loads FILE as the Load command does.
    void openFile(const QString& path);

    Script& script() { return script_; }
    SetupWindow* editor() const { return editor_; }
    ScrollWindow* player() const { return player_; }
    BlackWindow* backdrop() const { return backdrop_; }
    SettingsWindow* settings() const { return settings_; }
    HelpStartWindow* help() const { return help_; }
    AboutWindow* about() const { return about_; }

    // What the help shows of the program's windows: the live one, else one made for the
    // picture.
    WindowGrabber windowGrabber();

    // The triggers of the window map.
    void playScript();
    void leavePlayer();      // double-click on the curtain
    void closePlayerByKey(); // a character key
    void openSettings();
    void openHelp();
    void exitHelp();
    void openAbout();
    void exitProgram();
    // F5 or the editor's context menu: the roll full screen on `screen` (1 = the first; 0
    // = the one the editor is not on, else the editor's). The player is not touched.
    void presentScript(int screen = 0);
    void leavePresentation();
    // The presentation's presenter while one is shown, else null.
    Presenter* presenter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteAllButEditor();
    void createPlayer();
    void applyAcceptedSettings();
    void closeBackdrop();
    QPixmap grabWindow(const QString& objectName);

    Script script_;
    SoundSystem& sound_;
    DialogFolder dialogFolder_;
    QPointer<SetupWindow> editor_;
    QPointer<ScrollWindow> player_;
    QPointer<BlackWindow> backdrop_;
    QPointer<SettingsWindow> settings_;
    QPointer<HelpStartWindow> help_;
    QPointer<AboutWindow> about_;
    std::unique_ptr<PresentationSession> presentation_;
    bool playerMade_ = false; // once, at start-up or by Play; after a key, only Play makes it
};

} // namespace rollvane
