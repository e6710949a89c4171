#include "player/blackwindow.h"

#include "platform/platform.h"
#include "platform/procedures.h"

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

    // Load step: black, then the player above it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    MakeTopmost(player);
}

void BlackWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace rollvane
