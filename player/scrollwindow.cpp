#include "player/scrollwindow.h"

#include "core/model/script.h"
#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/procedures.h"
#include "platform/windowsystem.h"
#include "player/framelog.h"
#include "player/waveplayer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace rollvane {

namespace player_detail {

// The curtain picture: a press prepares a drag of the window (it moves only once the
// pointer does), a double-click goes back to the editor.
class Stage : public QWidget {
public:
    explicit Stage(ScrollWindow* window)
        : QWidget(window)
        , window_(window) {
        setObjectName(QStringLiteral("Image1"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(QCoreApplication::translate("rollvane::ScrollWindow", "Stage"));
        setAccessibleDescription(QCoreApplication::translate(
            "rollvane::ScrollWindow",
            "A theatre stage with curtains: drag it to move the player, double-click the "
            "curtain to go back to the editor"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Decoded when first drawn: the player is made hidden at start-up.
        if (picture_.isNull())
            picture_ = ProgramPicture(QStringLiteral(":/player/stage.png"));
        QPainter painter(this);
        painter.fillRect(rect(), scrolllayout::WindowBackground);
        painter.drawPixmap(0, 0, picture_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        PrepareWindowDrag(window_, this, e->globalPosition().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { emit window_->curtainDoubleClicked(); }

private:
    ScrollWindow* window_;
    QPixmap picture_;
};

// The black viewport: shows the part of the roll inside it. The roll and its labels are
// drawn here from the cached picture, so a press on any of them is a press here.
class Viewport : public QWidget {
public:
    explicit Viewport(ScrollWindow* window)
        : QWidget(window)
        , window_(window) {
        setObjectName(QStringLiteral("Picture100"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(QCoreApplication::translate("rollvane::ScrollWindow", "Screen"));
        setAccessibleDescription(QCoreApplication::translate(
            "rollvane::ScrollWindow", "The stage's screen, where the credits roll"));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        RollRenderer& renderer = window_->renderer_;
        renderer.setDevicePixelRatio(devicePixelRatioF());
        const double top = window_->engine_.drawnRollTop();
        renderer.drawFrame(painter, rect(), top);
        window_->paintedTop_ = RollTopDevicePixels(top, renderer.devicePixelRatio());
        if (framelog::Enabled())
            framelog::Record(window_->engine_.now(), window_->paintedTop_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        PrepareWindowDrag(window_, this, e->globalPosition().toPoint());
    }
    // A double-click here is only the drag of its presses.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

private:
    ScrollWindow* window_;
};

} // namespace player_detail

using player_detail::Stage;
using player_detail::Viewport;

ScrollWindow::ScrollWindow(const Script& script, SoundSystem& sound, QWidget* parent,
                           MonotonicClock clock)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , script_(&script)
    , engine_(std::move(clock)) {
    setObjectName(QStringLiteral("scroll"));
    setWindowTitle(QString());
    setWindowIcon(ProgramIcon());
    setFixedSize(PxSize(scrolllayout::ClientWidth, scrolllayout::ClientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A frameless stage that the editor's Play shows: no blank entry in taskbars and pagers.
    KeepOffTaskbars(this);

    stage_ = new Stage(this);
    viewport_ = new Viewport(this);
    buttons_ = new PictureBox(this);
    buttons_->setObjectName(QStringLiteral("Picture2"));
    buttons_->setFocusPolicy(Qt::NoFocus);
    buttons_->setBackground(Qt::black);
    buttons_->setPicture(ProgramPicture(QStringLiteral(":/player/buttonbar.png")));
    buttons_->setAccessibleName(tr("Player buttons"));
    {
        // The seven buttons drawn in the bar, by the words and the symbols on them.
        const char* const names[7] = {QT_TR_NOOP("Play"),
                                      QT_TR_NOOP("Stop"),
                                      QT_TR_NOOP("Pause"),
                                      QT_TR_NOOP("Restart"),
                                      QT_TR_NOOP("Goto End"),
                                      QT_TR_NOOP("Go Back 1 area"),
                                      QT_TR_NOOP("Go Forward 1 area")};
        const char* const says[7] = {
            QT_TR_NOOP("Green triangle: runs the roll, with its sound"),
            QT_TR_NOOP("Red square: halts the roll and puts it back to its start"),
            QT_TR_NOOP("Two blue bars: halts the roll, or runs it again when halted"),
            QT_TR_NOOP("Bar and triangle pointing left: runs the roll from its start"),
            QT_TR_NOOP("Triangle pointing right and bar: runs the roll from its end"),
            QT_TR_NOOP("Two triangles pointing left: moves the roll back by one area"),
            QT_TR_NOOP("Two triangles pointing right: moves the roll on by one area")};
        QList<AccessiblePart> parts;
        for (int i = 0; i < 7; ++i)
            parts.append(
                {QLatin1String(names[i]), QLatin1String(says[i]), buttonbar::Ranges[i].feedback});
        buttons_->setAccessibleParts(parts);
    }
    // The bar overlaps the foot of the stage.
    buttons_->raise();

    wave_ = new WavePlayer(sound, this);
    bar_ = std::make_unique<ButtonBar>(
        engine_, *wave_, [this]() -> const Script& { return *script_; },
        [this] { buttons_->repaintPicture(); });

    connect(buttons_, &PictureBox::pressed, this,
            [this](QPoint twips) { buttons_->invertRect(bar_->press(twips)); });
    connect(buttons_, &PictureBox::released, this, [this](QPoint) {
        bar_->release();
        syncRoll();
    });

    // Timer1, the scroll timer, runs while the roll runs, shown or hidden, and applies each
    // tick as it falls due. Nothing drawn depends on it: the engine counts the ticks from
    // the clock whenever it is read, so a late or missed timeout loses none (the roll
    // benchmark fires it up to 500 ms late and the painted rows do not move).
    tickTimer_ = new QTimer(this);
    tickTimer_->setObjectName(QStringLiteral("Timer1"));
    tickTimer_->setTimerType(Qt::PreciseTimer);
    tickTimer_->setSingleShot(true);
    connect(tickTimer_, &QTimer::timeout, this, &ScrollWindow::onTick);

    // Frames follow the display: the window system's frame callbacks where it has them,
    // else a steady timer at the screen's refresh rate. The tick timer never paces them.
    updateRequests_ = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    frameTimer_ = new QTimer(this);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &ScrollWindow::onFrame);

    loadStep();
}

ScrollWindow::~ScrollWindow() = default;

void ScrollWindow::loadStep() {
    CenterWindow(this);
    engine_.halt();
    engine_.setRollTop(roll::StartPosition);
    viewport_->setGeometry(scrolllayout::Picture100.rect.toPixels());
    buttons_->setGeometry(scrolllayout::Picture2.rect.toPixels());
    stage_->setGeometry(scrolllayout::Image1.rect.toPixels());
    stage_->lower();
    syncRoll();
}

void ScrollWindow::RenderAreas(const Script& script) {
    script_ = &script;
    renderer_.renderAreas(script);
    viewport_->update();
}

bool ScrollWindow::framesActive() const {
    return isVisible() && !engine_.isHalted() && (updateRequests_ || frameTimer_->isActive());
}

void ScrollWindow::armTimer() {
    const qint64 wait = engine_.untilNextTick();
    if (wait < 0) {
        tickTimer_->stop();
        return;
    }
    // Round up: a tick is applied only once it is due.
    tickTimer_->start(int((wait + NanosecondsPerMillisecond - 1) / NanosecondsPerMillisecond));
}

void ScrollWindow::onTick() {
    engine_.advance();
    armTimer();
}

int ScrollWindow::currentDeviceTop() {
    return RollTopDevicePixels(engine_.drawnRollTop(), viewport_->devicePixelRatioF());
}

void ScrollWindow::onFrame() {
    if (currentDeviceTop() != paintedTop_)
        viewport_->update();
    if (updateRequests_ && !engine_.isHalted() && isVisible() && windowHandle())
        windowHandle()->requestUpdate();
}

void ScrollWindow::updateFrames() {
    const bool wanted = isVisible() && !engine_.isHalted();
    if (updateRequests_) {
        if (wanted && windowHandle()) {
            windowHandle()->removeEventFilter(this);
            windowHandle()->installEventFilter(this);
            windowHandle()->requestUpdate();
        }
        return;
    }
    if (!wanted) {
        frameTimer_->stop();
        return;
    }
    qreal hz = screen() ? screen()->refreshRate() : 60.0;
    if (hz < 24 || hz > 500)
        hz = 60.0;
    const int period = std::max(1, int(std::lround(1000.0 / hz)));
    if (!frameTimer_->isActive() || frameTimer_->interval() != period)
        frameTimer_->start(period);
}

bool ScrollWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && watched == windowHandle()) {
        if (!engine_.isHalted() && isVisible())
            QTimer::singleShot(0, this, &ScrollWindow::onFrame);
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollWindow::syncRoll() {
    armTimer();
    updateFrames();
    // Halt, Stop and the jumps show their new place at once.
    if (isVisible() && currentDeviceTop() != paintedTop_)
        viewport_->repaint();
}

void ScrollWindow::settingsAccepted() {
    bar_->followSoundSwitch();
    // The change shows at once, also in a player hidden behind the editor; a halted roll
    // stays halted.
    if (engine_.isHalted())
        return;
    engine_.run(script_->ScrollInterval);
    syncRoll();
}

void ScrollWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    viewport_->setFocus(Qt::OtherFocusReason);
    updateFrames();
}

void ScrollWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // The roll goes on (Timer1 keeps ticking); only the frames stop.
    updateFrames();
}

void ScrollWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), scrolllayout::WindowBackground);
}

void ScrollWindow::keyPressEvent(QKeyEvent* e) {
    // Only keys that give a character close the player; the key itself does not matter.
    // Tab and Backtab are focus keys, not typed characters: the viewport keeps the focus.
    // Delete is an editing key, although X11 gives it the character DEL.
    const int key = e->key();
    const bool notTyped = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete;
    if (!notTyped && !e->text().isEmpty()) {
        e->accept();
        emit closeRequested();
        return;
    }
    // The keys that type nothing work the buttons, as a press and release on them would.
    if (const int button = buttonbar::ButtonForKey(key); button != buttonbar::NoButton) {
        e->accept();
        buttons_->clickAt(buttonbar::FeedbackRect(button).center());
        return;
    }
    QWidget::keyPressEvent(e);
}

bool ScrollWindow::focusNextPrevChild(bool) {
    // The viewport is the only control that takes the focus: Tab leaves it there.
    return false;
}

void ScrollWindow::closeEvent(QCloseEvent* e) {
    // A close is treated like a key: the flow destroys the player and shows the editor,
    // so the program is never left running with no window on the screen. (The flow
    // itself hides and deletes the player; it never closes it.)
    e->ignore();
    emit closeRequested();
}

} // namespace rollvane
