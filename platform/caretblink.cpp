/*
 * Stops the text caret from blinking after a time without input and starts it again at the next
 * input. An application-wide event filter and changes of focus lead to inputArrived(), which notes
 * the time and keeps a single-shot timer going; checkTimeout() then stops the blinking or waits
 * for the remainder. Blinking is switched through the application's style hints, with
 * desktopFlashMs_ holding the value to restore.
 */
#include "platform/caretblink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QStyleHints>

#include <chrono>

namespace rollvane {

CaretBlinkTimeout::CaretBlinkTimeout(QGuiApplication& app, Clock clock, CaretShown caretShown,
                                     int timeoutMs)
    : hints_(app.styleHints())
    , clock_(std::move(clock))
    , caretShown_(std::move(caretShown))
    , timeoutMs_(timeoutMs)
    , desktopFlashMs_(hints_->cursorFlashTime()) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &CaretBlinkTimeout::checkTimeout);
    connect(hints_, &QStyleHints::cursorFlashTimeChanged, this,
            &CaretBlinkTimeout::flashTimeChanged);
    connect(&app, &QGuiApplication::focusObjectChanged, this, &CaretBlinkTimeout::inputArrived);
    app.installEventFilter(this);
    // Counts start-up as an input, so the first timeout starts now.
    inputArrived();
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
    // The flash time is put back only if it is currently set to 0 by this object and the
    // application is not shutting down.
    if (stopped_ && hints_ && !QCoreApplication::closingDown())
        apply(desktopFlashMs_);
}

CaretBlinkTimeout* CaretBlinkTimeout::Install(QGuiApplication& app) {
    // A steady clock does not jump when the system time is changed, which would distort the time
    // since the last input.
    const auto steady = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
    auto* timeout = new CaretBlinkTimeout(app, steady, &FocusShowsCaret);
    timeout->setParent(&app);
    return timeout;
}

bool CaretBlinkTimeout::FocusShowsCaret() {
    return QInputMethod::queryFocusObject(Qt::ImEnabled, {}).toBool();
}

bool CaretBlinkTimeout::desktopBlinks() const {
    // Qt's text controls blink only from a flash time of 2 ms.
    return desktopFlashMs_ >= 2;
}

bool CaretBlinkTimeout::blinking() const {
    return desktopBlinks() && !stopped_;
}

void CaretBlinkTimeout::inputArrived() {
    if (!desktopBlinks())
        return;
    lastInput_ = clock_();
    // With no caret on show there is nothing to blink, so it stops at once without waiting for the
    // timeout.
    if (!caretShown_()) {
        stop();
        return;
    }
    if (stopped_) {
        stopped_ = false;
        apply(desktopFlashMs_);
    }
    // While input keeps coming the timer is left running: when due it waits for the rest.
    if (!timer_.isActive())
        timer_.start(timeoutMs_);
}

void CaretBlinkTimeout::checkTimeout() {
    if (!blinking())
        return;
    const qint64 since = clock_() - lastInput_;
    if (since >= timeoutMs_)
        stop();
    else
        timer_.start(int(timeoutMs_ - since));
}

void CaretBlinkTimeout::stop() {
    timer_.stop();
    if (stopped_)
        return;
    stopped_ = true;
    apply(0);
}

void CaretBlinkTimeout::apply(int flashTimeMs) {
    // Setting the flash time emits cursorFlashTimeChanged during the call. Without this mark
    // flashTimeChanged() would take the 0 from stop() for the desktop's own value, and blinking
    // would not resume.
    applying_ = true;
    hints_->setCursorFlashTime(flashTimeMs);
    applying_ = false;
}

// Someone else set the flash time (the program's settings, a desktop that changed its own):
// that is the flash time from now on, and it blinks as after an input.
void CaretBlinkTimeout::flashTimeChanged() {
    if (applying_)
        return;
    desktopFlashMs_ = hints_->cursorFlashTime();
    stopped_ = false;
    // A running timer would be left alone by inputArrived(), so it is stopped to give the new
    // flash time a full timeout.
    timer_.stop();
    inputArrived();
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        inputArrived();
        break;
    default:
        break;
    }
    // The events are only observed; the base class returns false, so each goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace rollvane
