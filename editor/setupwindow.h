#pragma once
// The editor window "Set-Up": the script is written here one area at a time.

#include "core/navigation/areanavigator.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;

namespace rollvane {

class AlignmentButton;
class AreaTextBox;
class DialogFolder;
class FramedPictureBox;

class SetupWindow : public QWidget, private EditorView {
    Q_OBJECT
public:
    // Places and shows a window that has no controls yet.
    using ShowWindow = std::function<void(QWidget*)>;

    // The editor of `script`; Load and Save start their dialogs in `folder` and remember
    // the folder of the file they read or wrote there. `showEarly`, where given, shows the
    // window once the window manager has had time to answer for its frame, before the rest
    // of the controls are made: the window manager maps it meanwhile. The first paint waits
    // for the event loop, so it still shows every control.
    SetupWindow(Script& script, DialogFolder& folder, QWidget* parent = nullptr,
                const ShowWindow& showEarly = {});
    ~SetupWindow() override;

    // What Load does once its dialog has returned `path` (also used for rollvane FILE,
    // whose relative name is shown in full, as after a Load).
    void loadScriptFile(const QString& path);
    // What Save does once its dialog has returned `path`.
    void saveScriptFile(const QString& path);

    int currentArea() const { return navigator_.currentArea(); }
    const AreaNavigator& navigator() const { return navigator_; }
    AlignmentButton* alignmentButton(int index) const;
    QString currentFileCaption() const;

    // The window's context menu (right-click on its background): "Present Full Screen",
    // with a submenu of the screens when there are two or more, and "Export Video…".
    void fillContextMenu(QMenu& menu);
    // Ctrl+E or the context menu: the export dialog, then the export with its progress.
    void exportVideo();

signals:
    void playRequested();
    // F5 or the context menu: present full screen on screen `screen` (1 = the first), or
    // with 0 on the screen chosen for it.
    void presentRequested(int screen);
    void settingsRequested();
    void helpRequested();
    void aboutRequested();
    void exitRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // EditorView
    void showTitle(const QString& caption) override;
    QString typedText() const override;
    void showText(const QString& scriptText, int area, const TextLook& look) override;
    void forgetAreaTexts() override;
    void showLook(const TextLook& look) override;
    void showAlignmentState(int button, AlignmentState state) override;
    void invertStrip(const QRect& pixels) override;
    void repaintStrip() override;

    // The construction steps, in order: the controls made and placed, the keyboard
    // order, the signals and shortcuts connected.
    void buildControls();
    void buildTextControls();
    void showControlsMadeSinceShown();
    void buildAlignmentControls();
    void buildFontsButton();
    void buildStrip();
    void buildFileDisplay();
    void buildCommandButtons();
    void orderFocus();
    void connectControls();
    void connectShortcuts();
    void addPresentActions(QMenu& menu);
    void pickFont();
    void newScript();
    void saveScript();
    void loadScript();
    void exitProgram();
    QString askForFile(bool save);
    void showFailure(const QString& text);

    // The command buttons: object name, caption and what a click does.
    struct Command {
        const char* name;
        const char* caption;
        void (SetupWindow::*action)();
    };
    static constexpr int CommandCount = 8;
    static const Command Commands[CommandCount];

    Script& script_;
    DialogFolder& folder_;
    AreaNavigator navigator_;
    QLabel* title_ = nullptr;
    AreaTextBox* text_ = nullptr;
    AlignmentButton* justify_[3] = {};
    FramedPictureBox* fonts_ = nullptr;
    FramedPictureBox* strip_ = nullptr;
    QLabel* currentFile_ = nullptr;
    QString scriptFile_; // the file the script came from or went to; empty when new
    bool exiting_ = false;
};

} // namespace rollvane
