#include "platform/windowsystem.h"

#include "core/io/programlog.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <iterator>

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

// The atoms asked for below, interned together at the first: one round trip to the X
// server for all instead of one each, while the first window is made.
constexpr const char* KnownAtoms[] = {"UTF8_STRING",
                                      "_MOTIF_WM_HINTS",
                                      "_NET_FRAME_EXTENTS",
                                      "_NET_SUPPORTED",
                                      "_NET_REQUEST_FRAME_EXTENTS",
                                      "_NET_SUPPORTING_WM_CHECK",
                                      "_NET_WM_NAME",
                                      "_NET_WM_STATE",
                                      "_NET_WM_STATE_ABOVE",
                                      "_NET_WM_STATE_SKIP_PAGER",
                                      "_NET_WM_STATE_SKIP_TASKBAR",
                                      "_NET_WM_MOVERESIZE",
                                      "_WIN_LAYER"};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static QHash<QByteArray, xcb_atom_t> cache;
    if (cache.isEmpty()) {
        xcb_intern_atom_cookie_t cookies[std::size(KnownAtoms)];
        for (size_t i = 0; i < std::size(KnownAtoms); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(qstrlen(KnownAtoms[i])), KnownAtoms[i]);
        for (size_t i = 0; i < std::size(KnownAtoms); ++i) {
            xcb_atom_t atom = XCB_ATOM_NONE;
            if (auto* reply = xcb_intern_atom_reply(c, cookies[i], nullptr)) {
                atom = reply->atom;
                std::free(reply);
            }
            cache.insert(QByteArray(KnownAtoms[i]), atom);
        }
    }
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

constexpr const char* OffTaskbarsProperty = "rollvaneOffTaskbars";
constexpr const char* AbovePanelsProperty = "rollvaneAbovePanels";
// Layers of the _WIN_LAYER hint.
constexpr quint32 LayerNormal = 4, LayerOnTop = 6, LayerAboveDock = 10;

// Adds states to the _NET_WM_STATE of a window not mapped yet: the window manager reads
// them when it maps the window (Qt keeps the atoms it finds there when it adds its own).
void AddStatesBeforeMapping(xcb_connection_t* c, xcb_window_t w, const QList<xcb_atom_t>& add) {
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    QList<quint32> atoms = Property32(c, w, state, XCB_ATOM_ATOM);
    for (xcb_atom_t a : add)
        if (!atoms.contains(a))
            atoms.append(a);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
}

// Asks the window manager to add two states to a mapped window (_NET_WM_STATE message).
void AddStatesWhileMapped(xcb_connection_t* c, xcb_window_t w, xcb_atom_t first,
                          xcb_atom_t second) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = Atom(c, "_NET_WM_STATE");
    message.data.data32[0] = 1; // _NET_WM_STATE_ADD
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 1; // a normal application
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

bool Mapped(xcb_connection_t* c, xcb_window_t w) {
    bool mapped = false;
    if (auto* reply =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr)) {
        mapped = reply->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(reply);
    }
    return mapped;
}

void ApplyTaskbarStates(QWidget* widget) {
    xcb_connection_t* c = Connection();
    if (!c || !widget->property(OffTaskbarsProperty).toBool() || !widget->windowHandle())
        return;
    const auto w = xcb_window_t(widget->windowHandle()->winId());
    const xcb_atom_t taskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t pager = Atom(c, "_NET_WM_STATE_SKIP_PAGER");
    if (Mapped(c, w))
        AddStatesWhileMapped(c, w, taskbar, pager);
    else
        AddStatesBeforeMapping(c, w, {taskbar, pager});
    xcb_flush(c);
}

void ApplyLayer(QWidget* widget, bool force = false) {
    xcb_connection_t* c = Connection();
    const bool above = widget->property(AbovePanelsProperty).toBool();
    if (!c || (!above && !force) || !widget->windowHandle())
        return;
    const quint32 wanted = above                                                ? LayerAboveDock
                           : (widget->windowFlags() & Qt::WindowStaysOnTopHint) ? LayerOnTop
                                                                                : LayerNormal;
    const auto w = xcb_window_t(widget->windowHandle()->winId());
    const xcb_atom_t layer = Atom(c, "_WIN_LAYER");
    if (Mapped(c, w)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = layer;
        message.data.data32[0] = wanted;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, layer, XCB_ATOM_CARDINAL, 32, 1, &wanted);
    }
    xcb_flush(c);
}

QHash<QWidget*, QPointer<QWidget>>& Owners() {
    static QHash<QWidget*, QPointer<QWidget>> owners;
    return owners;
}

void ApplyOwner(QWidget* widget) {
    xcb_connection_t* c = Connection();
    auto it = Owners().find(widget);
    if (!c || it == Owners().end() || !widget->windowHandle())
        return;
    const auto w = xcb_window_t(widget->windowHandle()->winId());
    QWidget* owner = it->data();
    if (owner && owner->windowHandle()) {
        const auto o = xcb_window_t(owner->windowHandle()->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &o);
    } else {
        xcb_delete_property(c, w, XCB_ATOM_WM_TRANSIENT_FOR);
        Owners().erase(it);
    }
    xcb_flush(c);
}

// A window that offers no minimise (its Motif hints) and that the window manager
// iconifies anyway (openbox draws the button regardless) would leave the user with no
// window at all where there is no taskbar: it comes back at once.
bool RefusesMinimising(QWidget* widget) {
    const std::optional<MotifHints> hints =
        MotifHintsFor(widget->windowFlags(), widget->minimumSize() == widget->maximumSize());
    return hints && !(hints->functions & mwm::FuncMinimize);
}

bool TakesFocusWhenShown(QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && !widget->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !(widget->windowFlags() & Qt::WindowDoesNotAcceptFocus) && type != Qt::Popup &&
           type != Qt::ToolTip && type != Qt::SplashScreen;
}

class HintsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow())
            return false;
        // The show event comes after the native window is made and before it is mapped.
        if (event->type() == QEvent::Show) {
            ApplyWindowSystemHints(widget);
            ApplyTaskbarStates(widget);
            ApplyOwner(widget);
            ApplyLayer(widget);
            // Qt makes the native window afresh while showing it when its keep-above
            // state changed since it was made; the window manager takes the hints
            // of a mapped window too.
            QMetaObject::invokeMethod(
                widget,
                [widget] {
                    ApplyWindowSystemHints(widget);
                    ApplyTaskbarStates(widget);
                    // Qt clears it while mapping a window of a plain type.
                    ApplyOwner(widget);
                    // The window manager took Qt's keep-above for a layer of its own.
                    ApplyLayer(widget);
                    // A window the user has just opened takes the keys, also where the
                    // window manager holds the focus back from new windows (metacity).
                    if (TakesFocusWhenShown(widget))
                        widget->activateWindow();
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowStateChange &&
                   (widget->windowState() & Qt::WindowMinimized) && widget->isVisible() &&
                   RefusesMinimising(widget)) {
            QMetaObject::invokeMethod(
                widget,
                [widget] {
                    if (!(widget->windowState() & Qt::WindowMinimized))
                        return;
                    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
                    widget->show();
                    widget->raise();
                    widget->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// Waits, after the window is mapped, for the frame the window manager says it drew. It
// looks when the X server reports the window mapped or its frame property changed, never
// on a timer: where no window manager sets the property (a bare X server), a poll woke
// the program fifty times in the second it waited.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, std::function<void(QMargins)> then)
        : QObject(window)
        , window_(window)
        , then_(std::move(then)) {
        extents_ = Atom(Connection(), "_NET_FRAME_EXTENTS");
        // The second begins when the window is first shown.
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(1000);
        connect(&giveUp_, &QTimer::timeout, this, &FrameWatch::finish);
        QCoreApplication::instance()->installNativeEventFilter(this);
        // The window may be mapped with its frame already.
        QMetaObject::invokeMethod(this, &FrameWatch::look, Qt::QueuedConnection);
    }

    ~FrameWatch() override {
        if (auto* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (done_ || type != "xcb_generic_event_t" || !window_->windowHandle())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto w = xcb_window_t(window_->windowHandle()->winId());
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == w)
                QMetaObject::invokeMethod(this, &FrameWatch::look, Qt::QueuedConnection);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (p->window == w && p->atom == extents_)
                QMetaObject::invokeMethod(this, &FrameWatch::look, Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void look() {
        xcb_connection_t* c = Connection();
        if (!c) {
            finish();
            return;
        }
        if (done_ || !window_->isVisible() || !window_->windowHandle())
            return;
        if (!giveUp_.isActive())
            giveUp_.start();
        const auto w = xcb_window_t(window_->windowHandle()->winId());
        const QList<quint32> v = Property32(c, w, extents_, XCB_ATOM_CARDINAL);
        if (v.size() == 4 && Mapped(c, w)) {
            finish();
            const std::function<void(QMargins)> then = std::move(then_);
            then(QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])));
        }
    }

    void finish() {
        done_ = true;
        giveUp_.stop();
        deleteLater();
    }

    QWidget* window_;
    std::function<void(QMargins)> then_;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    QTimer giveUp_;
    bool done_ = false;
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

namespace {
// The native window of a framed top-level window, made now with the decorations it asks
// for (the frame depends on them); 0 where there is none to ask about.
xcb_window_t FramedNativeWindow(xcb_connection_t* c, QWidget* window) {
    if (!c || !window || !window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint))
        return 0;
    window->winId(); // makes the native window
    if (!window->windowHandle())
        return 0;
    ApplyWindowSystemHints(window);
    return xcb_window_t(window->windowHandle()->winId());
}

// Sends _NET_REQUEST_FRAME_EXTENTS; false where the window manager offers none.
bool SendFrameExtentsRequest(xcb_connection_t* c, xcb_window_t w) {
    if (!ManagerSupports(c, "_NET_REQUEST_FRAME_EXTENTS"))
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}
} // namespace

void AskFrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (const xcb_window_t w = FramedNativeWindow(c, window))
        SendFrameExtentsRequest(c, w);
}

std::optional<QMargins> RequestFrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->isWindow())
        return std::nullopt;
    // A frameless window gets none: no need to make its native window this early.
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    const xcb_window_t w = FramedNativeWindow(c, window);
    if (!w)
        return std::nullopt;
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    auto read = [&]() -> std::optional<QMargins> {
        const QList<quint32> v = Property32(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() != 4)
            return std::nullopt;
        return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left right top bottom
    };
    // Known already where the window manager has answered an earlier AskFrameExtents().
    if (std::optional<QMargins> known = read())
        return known;
    if (!SendFrameExtentsRequest(c, w))
        return std::nullopt;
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

bool WindowManagerKeepsAbove() {
    xcb_connection_t* c = Connection();
    if (!c)
        return true;
    const xcb_window_t root = Root(c);
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> wm = Property32(c, root, check, XCB_ATOM_WINDOW);
    const bool running =
        !wm.isEmpty() && Property32(c, wm.first(), check, XCB_ATOM_WINDOW).value(0) == wm.first();
    if (!running || ManagerSupports(c, "_NET_WM_STATE_ABOVE"))
        return true;
    static bool said = false;
    if (!said) {
        said = true;
        qCWarning(lcPlatform, "the window manager cannot keep the player above other windows (it "
                              "offers no _NET_WM_STATE_ABOVE); the roll plays without the black "
                              "background");
    }
    return false;
}

void KeepOffTaskbars(QWidget* window) {
    if (!window)
        return;
    window->setProperty(OffTaskbarsProperty, true);
    if (window->isVisible())
        ApplyTaskbarStates(window);
}

void KeepAbovePanels(QWidget* window, bool on) {
    if (!window || window->property(AbovePanelsProperty).toBool() == on)
        return;
    window->setProperty(AbovePanelsProperty, on);
    if (window->isVisible() || !on)
        ApplyLayer(window, true);
}

void BelongTo(QWidget* window, QWidget* owner) {
    if (!window || !Connection())
        return;
    Owners().insert(window, QPointer<QWidget>(owner));
    QObject::connect(window, &QObject::destroyed, [window] { Owners().remove(window); });
}

void WhenFrameKnown(QWidget* window, std::function<void(QMargins)> then) {
    if (!window || !Connection())
        return;
    new FrameWatch(window, std::move(then));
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

bool WindowManagerKeepsAbove() {
    return true;
}
void KeepOffTaskbars(QWidget*) {}
void BelongTo(QWidget*, QWidget*) {}
void KeepAbovePanels(QWidget*, bool) {}
void WhenFrameKnown(QWidget*, std::function<void(QMargins)>) {}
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
void AskFrameExtents(QWidget*) {}

#endif

} // namespace rollvane
