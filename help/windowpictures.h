#pragma once
// The help's pictures of the program's own windows, taken from the live windows so that
// they always show what the user sees, with red callouts naming the parts.

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace rollvane {

// Returns an unscaled picture of the live window with this objectName ("Setup",
// "Settings", "scroll"), or an empty pixmap when there is none. The program's window flow
// gives one to the help, which cannot reach the windows itself.
using WindowGrabber = std::function<QPixmap(const QString& windowObjectName)>;

// One callout: its text, the point it names (pixels of the window's client area) and
// where its label sits (pixels of the finished picture).
struct Callout {
    QString text;
    QPoint anchor;
    QPoint label;
};

// The callouts for a window, and the client size of that window in pixels.
std::vector<Callout> WindowCallouts(const QString& windowObjectName);
QSize WindowClientSize(const QString& windowObjectName);

// The finished picture: the window's grab from `grabber` scaled into `size` with its
// callouts; a plain grey frame stands in for the window when no grab is to be had.
QPixmap AnnotatedWindowPicture(const WindowGrabber& grabber, const QString& windowObjectName,
                               QSize size);

// Where a point of the window's client area lies in the finished picture.
QPoint PictureAnchor(const QString& windowObjectName, QSize size, QPoint clientPoint);

} // namespace rollvane
