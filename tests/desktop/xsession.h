#pragma once
// A private X display for driving the built program as a user would: Xvfb on a display
// number of its own choosing (-displayfd), optionally openbox on it, real pointer and key
// input through xdotool (XTEST) and the window manager's view of each window read back
// with xprop and xwininfo.

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace rollvane::desktop {

// The window managers the tests run under, by their program's name.
QStringList WindowManagers();
// The programs a session needs that are not on PATH (with `windowManager`, empty for none).
QStringList MissingTools(const QString& windowManager);
// The same for a sway session.
QStringList MissingSwayTools();

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts Xvfb with a 1024 x 768 screen and, unless `windowManager` is empty, that
    // window manager (one of WindowManagers()) on it, and waits until both are ready.
    // Returns an empty string, or what could not be started.
    QString start(const QString& windowManager);
    // Starts sway on its headless backend (no graphics processor) with these outputs side
    // by side and XWayland, as an unprivileged user when run as root (sway refuses root),
    // and lets this user on its X display. Returns an empty string, or what went wrong.
    QString startSway(const QList<QRect>& outputs);
    void stop();

    QString display() const { return display_; }
    QString windowManager() const { return windowManagerName_; }
    // sway's Wayland socket (an absolute path), empty for Xvfb.
    QString waylandDisplay() const { return wayland_; }
    // The native Wayland windows as sway sees them: title and content area on its layout.
    QList<QPair<QString, QRect>> waylandWindows() const;
    // A left click at `at` on sway's layout through a virtual pointer (the headless
    // backend has no input devices of its own). False when the compositor refused.
    bool waylandClick(QPoint at, QSize layout) const;
    // Runs a sway command (swaymsg) on this session's sway: empty, or what went wrong.
    QString swayCommand(const QString& command) const;
    QSize screenSize() const { return {1024, 768}; }
    // The environment of a program on this display: DISPLAY, a private runtime folder, and
    // no platform forced on it.
    QProcessEnvironment environment() const;

    // Runs an X tool on this display and returns its standard output (empty on failure).
    QString run(const QString& program, const QStringList& args, int timeoutMs = 5000) const;

private:
    QString swaySocket() const;

    std::unique_ptr<QTemporaryDir> runtime_;
    std::unique_ptr<QTemporaryDir> compositorRuntime_;
    QProcess xvfb_;
    QProcess windowManager_;
    QString display_;
    QString windowManagerName_;
    QString wayland_;
};

// One top-level window of a program, as the X server sees it.
struct XWindow {
    QString id;
    QRect client; // absolute client area
    bool mapped = false;
};

// The built program running on a session.
class Program {
public:
    explicit Program(const XSession& session)
        : session_(session) {}
    ~Program();

    // Starts `executable` with `args` and `extraEnv` (NAME=value); waits for its editor
    // when asked.
    bool start(const QString& executable, const QStringList& args = {},
               const QStringList& extraEnv = {}, bool waitForEditor = true);
    bool waitForExit(int timeoutMs);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    int exitCode() const { return process_.exitCode(); }
    // Everything it has written to standard error so far.
    QString errors() const;
    void kill();

    // Every window the program has made, mapped or not.
    QList<XWindow> windows() const;
    // The program's window whose client area has this size, if any.
    XWindow windowOfSize(QSize size) const;

private:
    const XSession& session_;
    QProcess process_;
    // Its standard error, readable while it runs (a pipe is read only in an event loop).
    QTemporaryDir errors_;
};

// Waits up to `timeoutMs` for `condition`, looking every 20 ms.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// xdotool on a session: real X input.
void Click(const XSession& s, const XWindow& w, QPoint at, int repeat = 1);
// Press at `at`, move in `steps` equal steps by `offset` in total (pausing between them so
// the window manager sees each), release.
void Drag(const XSession& s, const XWindow& w, QPoint at, QPoint offset, int steps);
void Key(const XSession& s, const QString& keys);

// xprop on a window: a text property exactly as stored (the text between the quotes), or
// a null string when it is absent.
QString TextProperty(const XSession& s, const QString& window, const QString& name);
// The atoms or numbers of a list property (empty when absent).
QStringList ListProperty(const XSession& s, const QString& window, const QString& name);
// The frame extents left, top, right, bottom, or zeros.
QMargins FrameExtents(const XSession& s, const QString& window);
// The program's windows from bottom to top as the window manager stacks them.
QStringList Stacking(const XSession& s);
// What the screen shows now (the root window's contents), or a null image.
QImage Screenshot(const XSession& s);
// The atoms the window manager says it supports.
QStringList Supported(const XSession& s);
// The window the window manager has made active (its id in decimal), or empty.
QString ActiveWindow(const XSession& s);

} // namespace rollvane::desktop
