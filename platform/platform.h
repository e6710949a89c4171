#pragma once
// What the program needs from the window system, sound system and fonts, in one place.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QApplication;
class QMouseEvent;
class QTextEdit;
class QPlainTextEdit;
class QWidget;

namespace rollvane {

// Process set-up that has to happen before QApplication exists: point sizes are
// relative to 96 dots per inch whatever the screen says, and the window system is chosen
// (see ChooseWindowSystem). `platformArgument`: the command line names one (-platform).
void PrepareEnvironment(bool platformArgument = false);

// The window system to run on, as a QT_QPA_PLATFORM value, or empty to leave Qt's own
// choice. On a Wayland session that also offers X11 (XWayland: WAYLAND_DISPLAY and DISPLAY
// both set) the program runs on X11, where it may place its windows and keep one above
// another; a platform the user chose (QT_QPA_PLATFORM, or -platform on the command line)
// is kept.
QByteArray ChooseWindowSystem(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                              const QByteArray& display, bool platformArgument);

// Whether the window system lets the program keep a window above the others (Wayland
// does not, nor an X11 window manager without keep-above).
bool KeepAboveAvailable(const QString& platformName);

// Process set-up once QApplication exists: the Fusion style everywhere and the font
// substitutions for faces no Debian package carries.
void PrepareApplication(QApplication& app);

// The window's default font, MS Sans Serif (substituted) at `points`, bold unless told.
QFont SansSerifFont(double points = 8.25, bool bold = true);

// The program icon of every window (32 x 32), loaded once.
QIcon ProgramIcon();
// One of the program's own pictures (a PNG among its resources), read by Qt's built-in
// PNG reader: a QPixmap made from a file name first asks every image format plugin
// whether it reads PNG, which loads each of them (and libjpeg) at start-up.
QPixmap ProgramPicture(const QString& resourcePath);

// The grey (#C0C0C0) window and button background of the program's dialogs.
void SetDialogBackground(QWidget* window);

// Makes a text box read-only while keeping it scrollable, selectable and copyable.
void MakeReadOnly(QTextEdit* box);
void MakeReadOnly(QPlainTextEdit* box);

// Whether a pointer that was pressed at `press` and is now at `now` with the button still
// held has moved far enough to start a window drag (beyond `dragDistance`, in either
// direction). A press and release in place, and so a double-click, never starts one.
bool DragMotionStartsMove(QPoint press, QPoint now, int dragDistance);

// Prepares a drag of `window` by a press on `pressedWidget` (any widget on the window).
// Nothing moves until the pointer travels beyond the platform's drag distance with the
// button held; then the window system's own move takes over where it offers one, else the
// window follows the pointer until the release. Either way the window ends up moved by the
// pointer's whole offset from the press. Call it from the press handler.
void PrepareWindowDrag(QWidget* window, QWidget* pressedWidget, QPoint pressGlobalPos);

// The drag prepared by a press: watches the pressed widget until the release.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    WindowDrag(QWidget* window, QWidget* source, QPoint pressGlobalPos);
    ~WindowDrag() override;

    // How many presses are waiting for the pointer to move (no drag started yet).
    static int preparedCount();
    // How many drags are following the pointer themselves (the window system's move was
    // unavailable).
    static int followingCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QPointer<QWidget> window_;
    QPoint press_;
    QPoint grabOffset_;
    bool following_ = false;
};

} // namespace rollvane
