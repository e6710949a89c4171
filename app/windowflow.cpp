#include "app/windowflow.h"

#include "core/model/script.h"
#include "editor/setupwindow.h"
#include "help/aboutwindow.h"
#include "help/helpstartwindow.h"
#include "help/windowpictures.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/procedures.h"
#include "platform/soundmodule.h"
#include "player/blackwindow.h"
#include "player/scrollwindow.h"
#include "player/waveplayer.h"
#include "present/presentmodule.h"
#include "present/screenchoice.h"
#include "settings/settingswindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>

namespace rollvane {

WindowFlow::WindowFlow(QObject* parent)
    : WindowFlow(ModuleSoundSystem(), parent) {}

WindowFlow::WindowFlow(SoundSystem& sound, QObject* parent)
    : QObject(parent)
    , sound_(sound) {}

WindowFlow::~WindowFlow() {
    deleteAllButEditor();
    delete editor_;
}

// Every window but the editor, which each caller ends in its own way.
void WindowFlow::deleteAllButEditor() {
    delete about_;
    delete settings_;
    delete help_;
    delete backdrop_;
    presentation_.reset();
    delete player_;
}

namespace {
// Shows an existing window and brings it to the front.
void BringToFront(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void WindowFlow::start() {
    // The file dialogs do not start in the program's folder (a system folder here), so
    // the current folder is left as it is: see DialogFolder.
    // The player is made hidden once the editor has first been painted, so that the editor
    // does not wait for it; a Play before then makes it at once. The editor is placed and
    // shown while it makes its controls, so that the window manager maps it meanwhile.
    editor_ = new SetupWindow(script_, dialogFolder_, nullptr, [](QWidget* editor) {
        CenterWindow(editor);
        MakeTopmost(editor);
        editor->show();
    });
    editor_->installEventFilter(this);
    connect(editor_, &SetupWindow::playRequested, this, &WindowFlow::playScript);
    connect(editor_, &SetupWindow::settingsRequested, this, &WindowFlow::openSettings);
    connect(editor_, &SetupWindow::helpRequested, this, &WindowFlow::openHelp);
    connect(editor_, &SetupWindow::aboutRequested, this, &WindowFlow::openAbout);
    connect(editor_, &SetupWindow::exitRequested, this, &WindowFlow::exitProgram);
    connect(editor_, &SetupWindow::presentRequested, this, &WindowFlow::presentScript);
}

bool WindowFlow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::Paint) {
        editor_->removeEventFilter(this);
        // Queued: after this paint has been drawn and handed to the window system.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!playerMade_)
                    createPlayer();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowFlow::createPlayer() {
    playerMade_ = true;
    player_ = new ScrollWindow(script_, sound_);
    connect(player_, &ScrollWindow::curtainDoubleClicked, this, &WindowFlow::leavePlayer);
    connect(player_, &ScrollWindow::closeRequested, this, &WindowFlow::closePlayerByKey);
}

void WindowFlow::openFile(const QString& path) {
    if (editor_)
        editor_->loadScriptFile(path);
}

void WindowFlow::playScript() {
    // Where no window can be kept above another (Wayland), a backdrop could cover the
    // player and strand the user: the roll then plays without it.
    if (script_.BlackBackground == 1 && !backdrop_ &&
        KeepAboveAvailable(QGuiApplication::platformName())) {
        if (!player_)
            createPlayer();
        backdrop_ = new BlackWindow(player_);
        backdrop_->show();
    }
    if (editor_)
        editor_->hide();
    if (!player_)
        createPlayer();
    BringToFront(player_);
    // A relative sound file name is found from the folder of the script's file.
    player_->wave()->setScriptFolder(dialogFolder_.scriptFolder());
    player_->RenderAreas(script_);
}

void WindowFlow::presentScript(int screen) {
    if (presentation_)
        return;
    QScreen* target = ChosenDisplayScreen(editor_ ? editor_->screen() : nullptr, screen).value();
    if (!target)
        return; // unplugged since the menu was shown
    // OpenGL and the presentation are loaded now, not at start-up.
    const PresentModuleApi* module = PresentModule();
    if (!module)
        return; // the reason is on standard error; the editor stays
    // A relative sound file name is found as the player finds it.
    presentation_.reset(module->createSession(script_, target, sound_, dialogFolder_.scriptFolder(),
                                              [this] { leavePresentation(); }));
    if (editor_)
        editor_->hide();
    presentation_->start();
}

Presenter* WindowFlow::presenter() const {
    return presentation_ ? presentation_->presenter() : nullptr;
}

void WindowFlow::leavePresentation() {
    // The editor first: the program must never be left without a window.
    if (editor_)
        BringToFront(editor_);
    if (presentation_) {
        presentation_->finish();
        // Deleted once the presentation's own signal has returned.
        PresentationSession* done = presentation_.release();
        QMetaObject::invokeMethod(
            qApp, [done] { delete done; }, Qt::QueuedConnection);
    }
}

void WindowFlow::closeBackdrop() {
    // Whatever the setting is now: a backdrop left behind would cover the desktop with
    // nothing on it to close it.
    if (backdrop_) {
        backdrop_->close();
        backdrop_->deleteLater();
        backdrop_ = nullptr;
    }
}

void WindowFlow::leavePlayer() {
    if (player_)
        player_->hide();
    if (editor_)
        editor_->show();
    closeBackdrop();
}

void WindowFlow::closePlayerByKey() {
    if (player_) {
        player_->hide();
        player_->deleteLater();
        player_ = nullptr;
    }
    if (editor_)
        editor_->show();
    closeBackdrop();
}

void WindowFlow::openSettings() {
    if (settings_) {
        BringToFront(settings_);
        return;
    }
    settings_ = new SettingsWindow(script_, sound_, dialogFolder_);
    connect(settings_, &SettingsWindow::accepted, this, &WindowFlow::applyAcceptedSettings);
    settings_->show();
}

void WindowFlow::applyAcceptedSettings() {
    // The speed and the sound switch reach a playback that goes on, shown or hidden.
    if (player_)
        player_->settingsAccepted();
}

void WindowFlow::openHelp() {
    if (editor_)
        editor_->hide();
    if (help_) {
        BringToFront(help_);
        return;
    }
    help_ = new HelpStartWindow(windowGrabber());
    connect(help_, &HelpStartWindow::exitHelp, this, &WindowFlow::exitHelp);
    help_->show();
}

void WindowFlow::exitHelp() {
    if (help_) {
        help_->hide();
        help_->deleteLater();
        help_ = nullptr;
    }
    if (editor_)
        editor_->show();
}

void WindowFlow::openAbout() {
    if (about_) {
        BringToFront(about_);
        return;
    }
    about_ = new AboutWindow;
    about_->show();
}

void WindowFlow::exitProgram() {
    // Every window goes at once; nothing is saved or asked.
    playerMade_ = true; // nor is a player still to be made at start-up made now
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    deleteAllButEditor();
    if (editor_)
        editor_->deleteLater();
    QApplication::quit();
}

WindowGrabber WindowFlow::windowGrabber() {
    return [this](const QString& name) { return grabWindow(name); };
}

QPixmap WindowFlow::grabWindow(const QString& objectName) {
    QWidget* window = nullptr;
    if (objectName == QStringLiteral("Setup"))
        window = editor_;
    else if (objectName == QStringLiteral("scroll"))
        window = player_;
    else if (objectName == QStringLiteral("Settings"))
        window = settings_;
    if (window)
        return window->grab();
    // A window that is not open is made for the picture only. Neither load step writes
    // to the script.
    if (objectName == QStringLiteral("Settings")) {
        SettingsWindow picture(script_, sound_, dialogFolder_);
        return picture.grab();
    }
    if (objectName == QStringLiteral("scroll")) {
        ScrollWindow picture(script_, sound_);
        return picture.grab();
    }
    return {};
}

} // namespace rollvane
