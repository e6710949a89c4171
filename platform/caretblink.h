#pragma once
// The caret stops blinking after a while without input and stays shown, as on GTK and GNOME
// desktops (gtk-cursor-blink-timeout, 10 s by default): every blink is a repaint, so an
// editor left alone would otherwise wake the program and the window system twice a second
// for ever. The next key, mouse press or focus change starts the blink again. Where the
// focus is on nothing that shows a caret, nothing blinks, so there is nothing to wait for.
//
// The text boxes follow the application's flash time (QStyleHints::cursorFlashTime): Qt's
// text controls restart or stop their blink timers when it changes, and a flash time of 0
// keeps their caret shown, steady. The desktop's own flash time is kept while the caret
// blinks, and where the desktop says the caret never blinks, nothing is changed.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QGuiApplication;
class QStyleHints;

namespace rollvane {

class CaretBlinkTimeout final : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;
    // Whether the focus is on something that shows a caret.
    using CaretShown = std::function<bool()>;

    // Watches the key, mouse and focus input of `app`; the blink runs from now, as after an
    // input.
    CaretBlinkTimeout(QGuiApplication& app, Clock clock, CaretShown caretShown,
                      int timeoutMs = DefaultTimeoutMs);
    // Gives the text boxes the desktop's flash time back.
    ~CaretBlinkTimeout() override;

    // The program's own: the steady clock, the caret of the focused text box, owned by `app`.
    static CaretBlinkTimeout* Install(QGuiApplication& app);
    // Whether the application's focus is on a text box: what answers the input method (a
    // read-only text box of Qt's answers too, and its caret, if shown, does not blink).
    static bool FocusShowsCaret();

    // What the timer does when it is due: stops the blink once the timeout has passed since
    // the last input, else waits for the rest. A test that moves its clock on calls it.
    void checkTimeout();
    // A key, a mouse press or a focus change: the blink restarts, and the wait with it.
    void inputArrived();

    // Whether the caret blinks now: not once stopped, nor where the desktop never blinks it.
    bool blinking() const;
    // Whether the program will wake for the timeout (never once the blink has stopped).
    bool checkPending() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool desktopBlinks() const;
    void stop();
    void apply(int flashTimeMs);
    void flashTimeChanged();

    QPointer<QStyleHints> hints_;
    Clock clock_;
    CaretShown caretShown_;
    int timeoutMs_;
    // The flash time the desktop (or the program's settings) asked for.
    int desktopFlashMs_;
    qint64 lastInput_ = 0;
    bool stopped_ = false;
    bool applying_ = false;
    QTimer timer_;
};

} // namespace rollvane
