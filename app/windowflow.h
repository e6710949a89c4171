#pragma once
// The window flow: which windows exist, which are shown, and how the program ends.
//
// Every window is opened here: created with its load step if it does not exist, else
// shown and brought to the front. The editor, the player and the help index are hidden
// rather than closed; the others are destroyed when closed.

#include "editor/setupwindow.h"
#include "help/aboutwindow.h"
#include "help/helpstartwindow.h"
#include "player/blackwindow.h"
#include "player/scrollwindow.h"
#include "settings/settingswindow.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

namespace rollvane {

class WindowFlow : public QObject {
    Q_OBJECT
public:
    explicit WindowFlow(QObject* parent = nullptr);
    ~WindowFlow() override;

    // The start-up: player created hidden, the editor prepared, centred, kept above, shown.
    void start();
    // rollvane FILE: loads FILE as the Load command does.
    void openFile(const QString& path);

    SetupWindow* editor() const { return editor_; }
    ScrollWindow* player() const { return player_; }
    BlackWindow* backdrop() const { return backdrop_; }
    SettingsWindow* settings() const { return settings_; }
    HelpStartWindow* help() const { return help_; }
    AboutWindow* about() const { return about_; }

    // The triggers of the window map.
    void playScript();
    void leavePlayer();      // double-click on the curtain
    void closePlayerByKey(); // a character key
    void openSettings();
    void openHelp();
    void exitHelp();
    void openAbout();
    void exitProgram();

private:
    void createPlayer();
    void applyAcceptedSettings();
    void closeBackdrop();
    QPixmap grabWindow(const QString& objectName);

    QPointer<SetupWindow> editor_;
    QPointer<ScrollWindow> player_;
    QPointer<BlackWindow> backdrop_;
    QPointer<SettingsWindow> settings_;
    QPointer<HelpStartWindow> help_;
    QPointer<AboutWindow> about_;
};

} // namespace rollvane
