#include "player/blackwindow.h"

#include "platform/platform.h"
#include "platform/procedures.h"
#include "platform/windowsystem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace rollvane {

BlackWindow::BlackWindow(QWidget* player)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("Black"));
    setWindowIcon(ProgramIcon());
    // Closing it destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QScreen* screen =
        player && player->screen() ? player->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    // The whole screen, panels and taskbars included: a window manager gives a plain
    // window of the screen's size only its work area.
    setWindowState(Qt::WindowFullScreen);
    // Part of the player's show: no entry of its own in taskbars and pagers.
    KeepOffTaskbars(this);

    // Load step: black, then the player above it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    MakeTopmost(player);
    // The player belongs to the backdrop: window managers stack it above the backdrop and
    // raise the backdrop into their full-screen layer, above every panel, while the
    // player has the focus.
    KeepAbovePanels(this);
    if (player) {
        winId();
        BelongTo(player, this);
        // Over the panels with it, in its layer (icewm), above it as its own.
        KeepAbovePanels(player);
        player_ = player;
    }
}

BlackWindow::~BlackWindow() {
    if (player_)
        KeepAbovePanels(player_, false);
}

void BlackWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace rollvane
