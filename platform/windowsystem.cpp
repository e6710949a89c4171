#include "platform/windowsystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>

namespace rollvane {

std::optional<MotifHints> MotifHintsFor(Qt::WindowFlags flags, bool fixedSize) {
    const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type != Qt::Window && type != Qt::Dialog)
        return std::nullopt;
    if ((flags & Qt::FramelessWindowHint) || !(flags & Qt::CustomizeWindowHint) ||
        !(flags & Qt::WindowTitleHint))
        return std::nullopt;
    MotifHints hints;
    hints.flags = mwm::HintFunctions | mwm::HintDecorations;
    hints.functions = mwm::FuncMove;
    hints.decorations = mwm::DecorBorder | mwm::DecorTitle;
    if (!fixedSize) {
        hints.functions |= mwm::FuncResize;
        hints.decorations |= mwm::DecorResizeHandle;
    }
    if (flags & Qt::WindowSystemMenuHint)
        hints.decorations |= mwm::DecorMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        hints.functions |= mwm::FuncMinimize;
        hints.decorations |= mwm::DecorMinimize;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        hints.functions |= mwm::FuncMaximize;
        hints.decorations |= mwm::DecorMaximize;
    }
    if (flags & Qt::WindowCloseButtonHint)
        hints.functions |= mwm::FuncClose;
    return hints;
}

QString CaptionFor(const QString& title, Qt::WindowFlags flags) {
    if (flags & Qt::FramelessWindowHint)
        return QString();
    return title;
}

#if QT_CONFIG(xcb)

namespace {

xcb_connection_t* Connection() {
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static QHash<QByteArray, xcb_atom_t> cache;
    const QByteArray key(name);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(key.size()), key.constData()), nullptr)) {
        atom = reply->atom;
        std::free(reply);
    }
    cache.insert(key, atom);
    return atom;
}

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The 32-bit values of a window property, empty when it is absent.
QList<quint32> Property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                          xcb_atom_t type) {
    QList<quint32> values;
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
    if (!reply)
        return values;
    if (reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(data[i]);
    }
    std::free(reply);
    return values;
}

// A running window manager that supports `feature`: its check window names itself, so a
// property left behind by one that has gone does not count.
bool ManagerSupports(xcb_connection_t* c, const char* feature) {
    const xcb_window_t root = Root(c);
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> wm = Property32(c, root, check, XCB_ATOM_WINDOW);
    if (wm.isEmpty() || Property32(c, wm.first(), check, XCB_ATOM_WINDOW).value(0) != wm.first())
        return false;
    const QList<quint32> supported = Property32(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported.contains(Atom(c, feature));
}

void SetTextProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                     const QByteArray& bytes) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, uint32_t(bytes.size()),
                        bytes.constData());
}

class HintsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes after the native window is made and before it is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                ApplyWindowSystemHints(widget);
                // Qt makes the native window afresh while showing it when its keep-above
                // state changed since it was made; the window manager takes the hints
                // of a mapped window too.
                QMetaObject::invokeMethod(
                    widget, [widget] { ApplyWindowSystemHints(widget); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

bool OnX11() {
    return Connection() != nullptr;
}

void ApplyWindowSystemHints(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) ||
        !window->windowHandle())
        return;
    // The native window of now: Qt may have made it afresh since the widget was created.
    const auto w = xcb_window_t(window->windowHandle()->winId());
    const Qt::WindowFlags flags = window->windowFlags();
    // Qt appends the application's name to every caption and gives an empty one the
    // application's name; the window manager is to show the caption exactly.
    const QString caption = CaptionFor(window->windowTitle(), flags);
    SetTextProperty(c, w, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), caption.toUtf8());
    // The old name is Latin-1 text; Qt's own encoding stays for a caption beyond it.
    const bool latin1 = std::all_of(caption.cbegin(), caption.cend(),
                                    [](QChar ch) { return ch.unicode() <= 0xFF; });
    if (latin1)
        SetTextProperty(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, caption.toLatin1());
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    if (const std::optional<MotifHints> hints = MotifHintsFor(flags, fixedSize)) {
        const quint32 values[5] = {hints->flags, hints->functions, hints->decorations, 0, 0};
        const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, values);
    }
    xcb_flush(c);
}

void InstallWindowSystemHints() {
    static bool installed = false;
    if (installed || !OnX11())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new HintsFilter(QCoreApplication::instance()));
}

std::optional<QMargins> RequestFrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->isWindow())
        return std::nullopt;
    // A frameless window gets none: no need to make its native window this early.
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    window->winId(); // makes the native window
    if (!window->windowHandle())
        return std::nullopt;
    const auto w = xcb_window_t(window->windowHandle()->winId());
    // The frame depends on the decorations asked for: they must be on the window first.
    ApplyWindowSystemHints(window);
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    auto read = [&]() -> std::optional<QMargins> {
        const QList<quint32> v = Property32(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() != 4)
            return std::nullopt;
        return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left right top bottom
    };
    if (std::optional<QMargins> known = read())
        return known;
    if (!ManagerSupports(c, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The window manager answers by setting the property; a busy one gets a short wait.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 250) {
        if (std::optional<QMargins> answer = read())
            return answer;
        QThread::usleep(200);
    }
    return std::nullopt;
}

bool StartWindowManagerMove(QWidget* window, QPoint pointerGlobal) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->windowHandle() || !window->isVisible() ||
        !ManagerSupports(c, "_NET_WM_MOVERESIZE"))
        return false;
    const qreal ratio = window->devicePixelRatioF();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->windowHandle()->winId());
    message.type = Atom(c, "_NET_WM_MOVERESIZE");
    message.data.data32[0] = quint32(qRound(pointerGlobal.x() * ratio));
    message.data.data32[1] = quint32(qRound(pointerGlobal.y() * ratio));
    message.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // a normal application
    // The window manager grabs the pointer itself.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

#else

bool StartWindowManagerMove(QWidget*, QPoint) {
    return false;
}

bool OnX11() {
    return false;
}
void ApplyWindowSystemHints(QWidget*) {}
void InstallWindowSystemHints() {}
std::optional<QMargins> RequestFrameExtents(QWidget*) {
    return std::nullopt;
}

#endif

} // namespace rollvane
