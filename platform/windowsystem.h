#pragma once
// What Qt does not tell an X11 window manager by itself: the exact caption, the frame of a
// fixed dialog window and its size before the window is first shown. Everything here does
// nothing on a platform other than X11.

#include <QMargins>
#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace rollvane {

// Motif window manager hints (the _MOTIF_WM_HINTS property): which functions the window
// manager offers and which decorations it draws.
namespace mwm {
constexpr quint32 HintFunctions = 1;
constexpr quint32 HintDecorations = 2;
constexpr quint32 FuncAll = 1, FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16,
                  FuncClose = 32;
constexpr quint32 DecorAll = 1, DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8,
                  DecorMenu = 16, DecorMinimize = 32, DecorMaximize = 64;
} // namespace mwm

struct MotifHints {
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    friend bool operator==(const MotifHints&, const MotifHints&) = default;
};

// The Motif hints a window with these flags is to carry, or nothing to leave Qt's own.
// Qt grants every function to a window that asks for no title-bar button at all; a fixed
// frame (Qt::CustomizeWindowHint with a title) gets exactly the buttons its flags name,
// is moved but never resized, and has a window menu only with Qt::WindowSystemMenuHint.
std::optional<MotifHints> MotifHintsFor(Qt::WindowFlags flags, bool fixedSize);

// The caption the window manager is to show: the window title exactly as it is; nothing
// for a frameless window.
QString CaptionFor(const QString& title, Qt::WindowFlags flags);

// Whether the program talks to an X11 display.
bool OnX11();

// Writes the caption and the Motif hints of a top-level widget to its native window.
// Call it after the native window exists and before it is mapped (the show event is the
// moment) and again after its flags change, since Qt rewrites both then.
void ApplyWindowSystemHints(QWidget* window);

// Installs an application-wide filter that applies the hints above to every top-level
// widget when it is shown.
void InstallWindowSystemHints();

// The frame the window manager will put around `window`, asked for before the window is
// first mapped (_NET_REQUEST_FRAME_EXTENTS); creates the native window. Nothing when no
// window manager answers within a short wait, or off X11.
std::optional<QMargins> RequestFrameExtents(QWidget* window);
// Only asks for that frame, making the native window, and returns at once: a window that
// asks while it makes its controls finds the answer there when it is centred.
void AskFrameExtents(QWidget* window);

// Whether the window manager can keep a window above the others: true off X11 and with
// no window manager (the program's own stacking holds); false where one runs that does
// not offer _NET_WM_STATE_ABOVE (weston's and sway's XWayland), which says so once on
// standard error.
bool WindowManagerKeepsAbove();

// Keeps `window` out of taskbars and pagers (_NET_WM_STATE_SKIP_TASKBAR, _SKIP_PAGER):
// it is part of another window's show, not a window to switch to. Call before it is
// first shown; it holds for every later show.
void KeepOffTaskbars(QWidget* window);

// Asks for `window` to stand above docks and panels (the _WIN_LAYER hint, which icewm
// and fluxbox honour; icewm raises a full-screen window over its taskbar only while that
// window has the focus). Takes effect at once or when the window is next shown; `on`
// false gives it back the layer of its keep-above state.
void KeepAbovePanels(QWidget* window, bool on = true);

// Makes `window` belong to `owner` (WM_TRANSIENT_FOR) from its next show on, while the
// owner exists: window managers stack it above the owner and treat the two as one, so a
// full-screen owner is raised over panels while `window` has the focus.
void BelongTo(QWidget* window, QWidget* owner);

// Calls `then` once with the frame the window manager put around `window`, as soon as it
// says so after mapping it (_NET_FRAME_EXTENTS), for a window manager that does not answer
// a request for it beforehand; nothing happens when none is said within a second.
void WhenFrameKnown(QWidget* window, std::function<void(QMargins)> then);

// Hands `window` to the window manager's move (_NET_WM_MOVERESIZE) as if its title bar
// were dragged from `pointerGlobal`, where the pointer is now: the window follows the
// pointer from there until the button is released. False when there is no window manager
// that moves windows so.
bool StartWindowManagerMove(QWidget* window, QPoint pointerGlobal);

} // namespace rollvane
