/*
 * Runs desktop tests on private displays: either Xvfb with an optional window manager, or a
 * headless sway with XWayland. A session's start() or startSway() launches the servers and records
 * where the displays are. environment() then points each child process at them, and a Program
 * started in the session inherits that. Input, window lists and properties go through command line
 * tools run by XSession::run(), whose text output is parsed here. Native Wayland windows are
 * reached through swaymsg and a small hand-written Wayland client instead. A start must have
 * succeeded before the other calls are of use, and stop() ends the processes again.
 */
#include "tests/desktop/xsession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMargins>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace rollvane::desktop {

QStringList WindowManagers() {
    return {QStringLiteral("openbox"), QStringLiteral("icewm"), QStringLiteral("xfwm4"),
            QStringLiteral("fluxbox")};
}

// An empty window manager name stands for a bare X server, so only the four fixed tools are looked
// up; with "openbox" there are five. An empty result means each one was found on PATH.
QStringList MissingTools(const QString& windowManager) {
    QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xprop"),
                      QStringLiteral("xwininfo")};
    if (!windowManager.isEmpty())
        tools << windowManager;
    QStringList missing;
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    return missing;
}

QStringList MissingSwayTools() {
    QStringList missing;
    for (const char* tool :
         {"sway", "swaymsg", "Xwayland", "xhost", "grim", "setpriv", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    return missing;
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. The
// clock is not looked at while the condition runs, so a slow one can overrun the timeout by its
// own length.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
}

namespace {
// Asks with terminate() first so that the process can clean up, then kills it. Each wait is up to
// 3 seconds, so a stubborn process can hold the caller for about 6. A process that was never
// started returns at once.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}
} // namespace

XSession::~XSession() {
    stop();
}

void XSession::stop() {
    // The window manager goes before the X server it is a client of. In a sway session
    // windowManager_ holds sway itself and xvfb_ was not started, so the second call does nothing.
    // The runtime folders are kept here, so logs and sockets in them outlast the processes.
    Stop(windowManager_);
    Stop(xvfb_);
    display_.clear();
    windowManagerName_.clear();
    wayland_.clear();
}

QProcessEnvironment XSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These come from the desktop the tests are run on. Left in, they could send a Qt program to
    // another platform plugin or to the host's Wayland display, or make it use the host's X
    // credentials.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    if (runtime_)
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    return env;
}

// Returns an empty string on success and a message otherwise. There are two folders because sway
// and its clients may run as different users: runtime_ is what environment() gives to clients,
// while compositorRuntime_ holds sway's configuration, log and sockets.
QString XSession::startSway(const QList<QRect>& outputs) {
    runtime_ = std::make_unique<QTemporaryDir>();
    compositorRuntime_ = std::make_unique<QTemporaryDir>();
    if (!runtime_->isValid() || !compositorRuntime_->isValid())
        return QStringLiteral("no private runtime folder could be made");
    const QString rt = compositorRuntime_->path();
    QFile::setPermissions(runtime_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(rt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // sway refuses to run as root: as root, run it as nobody in a runtime folder of its own.
    QStringList command;
    // The name that xhost will let in below, so it must be the user the tests run as and not the
    // one sway runs as. For uid 0 it is set to root whatever USER says.
    const QString me = QString::fromLocal8Bit(qgetenv("USER"));
    QString user = me.isEmpty() ? QStringLiteral("root") : me;
    if (::getuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            return QStringLiteral("there is no user nobody to run sway as");
        // The folder is open to its owner only, so without the change of owner sway, running as
        // nobody, could not create its sockets or the ready file in it.
        if (::chown(QFile::encodeName(rt).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            return QStringLiteral("the compositor's runtime folder could not be given to nobody");
        // setpriv replaces itself with sway, so the process that Stop() signals later is sway
        // itself. It insists on being told what to do with the supplementary groups when the group
        // is changed, hence the last option.
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(nobody->pw_uid)
                << QStringLiteral("--regid=%1").arg(nobody->pw_gid)
                << QStringLiteral("--clear-groups");
        user = QStringLiteral("root");
    }
    QString config;
    for (int i = 0; i < outputs.size(); ++i) {
        const QRect& o = outputs.at(i);
        // Headless outputs are named from 1. A second rectangle at (1280, 0) of 800 by 600 gives
        // "output HEADLESS-2 mode 800x600 position 1280 0".
        config += QStringLiteral("output HEADLESS-%1 mode %2x%3 position %4 %5\n")
                      .arg(i + 1)
                      .arg(o.width())
                      .arg(o.height())
                      .arg(o.x())
                      .arg(o.y());
    }
    // Once XWayland takes clients: let this user on, then say where the displays are.
    config += QStringLiteral("xwayland force\n"
                             "exec sh -c 'for i in $(seq 200); do xhost +si:localuser:%1 "
                             ">/dev/null 2>&1 && break; sleep 0.05; done; "
                             "echo \"$DISPLAY $WAYLAND_DISPLAY\" > %2/ready.tmp && "
                             "mv %2/ready.tmp %2/ready'\n")
                  .arg(user, rt);
    QFile file(rt + QStringLiteral("/config"));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) != config.toUtf8().size())
        return QStringLiteral("the compositor's configuration could not be written");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    if (::getuid() == 0)
        if (const passwd* nobody = ::getpwnam("nobody"))
            if (::chown(QFile::encodeName(file.fileName()).constData(), nobody->pw_uid,
                        nobody->pw_gid) != 0)
                return QStringLiteral("the compositor's configuration could not be given away");

    // Built from nothing instead of from the system environment, so that no DISPLAY or
    // WAYLAND_DISPLAY of the host reaches sway.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(qgetenv("PATH")));
    env.insert(QStringLiteral("HOME"), rt);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), rt);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    // Must agree with the number of "output" lines written to the configuration, which name
    // outputs 1 to this number.
    env.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(outputs.size()));
    // Without this the compositor would treat having no input devices as a failure to start.
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Drawn on the processor: no graphics processor needed.
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    command << QStringLiteral("sway") << QStringLiteral("-c") << file.fileName();
    windowManager_.setProcessEnvironment(env);
    // Joins standard error to the file, because log() below quotes the end of it when the start
    // fails.
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.setStandardOutputFile(rt + QStringLiteral("/sway.log"));
    // The list is passed by reference, so the program name has left it by the time start() reads
    // the arguments, whichever of the two is evaluated first.
    windowManager_.start(command.takeFirst(), command);
    if (!windowManager_.waitForStarted(5000))
        return QStringLiteral("sway could not be started: %1").arg(windowManager_.errorString());
    QFile ready(rt + QStringLiteral("/ready"));
    const bool up = WaitFor(
        [&] { return windowManager_.state() == QProcess::Running && ready.exists(); }, 15000);
    auto log = [&] {
        QFile f(rt + QStringLiteral("/sway.log"));
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromLocal8Bit(f.readAll().right(600)).trimmed()
                   : QString();
    };
    if (!up || !ready.open(QIODevice::ReadOnly))
        return QStringLiteral("sway did not start XWayland: %1").arg(log());
    // The file holds a line such as ":1 wayland-1". If DISPLAY was empty only one part is left and
    // the session is refused. The line's newline stays on the second part until it is trimmed
    // below.
    const QStringList names =
        QString::fromLocal8Bit(ready.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.size() != 2)
        return QStringLiteral("sway named no displays: %1").arg(log());
    display_ = names.at(0).trimmed();
    // A full path, because the socket lies in the compositor's folder and not in the
    // XDG_RUNTIME_DIR that clients get, where a bare name would be looked up.
    wayland_ = rt + QLatin1Char('/') + names.at(1).trimmed();
    return {};
}

namespace {
// How each window manager is started: as a user's session would, without a session
// manager or a compositor.
QStringList WindowManagerCommand(const QString& name) {
    // The first entry is the program and the rest are its arguments; start() takes them apart
    // again. A name without a case here is run with no arguments.
    if (name == QLatin1String("openbox"))
        return {name, QStringLiteral("--sm-disable")};
    if (name == QLatin1String("metacity"))
        return {name, QStringLiteral("--no-composite")};
    if (name == QLatin1String("xfwm4"))
        return {name, QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")};
    return {name};
}
} // namespace

// Returns an empty string on success and a message otherwise. An empty name gives a display
// without a window manager. After a failure, processes already started keep running until stop()
// or the destructor.
QString XSession::start(const QString& windowManager) {
    runtime_ = std::make_unique<QTemporaryDir>();
    if (!runtime_->isValid())
        return QStringLiteral("no private runtime folder could be made");
    QFile::setPermissions(runtime_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // -displayfd 1: Xvfb picks a free display number and writes it to its standard output.
    xvfb_.setProgram(QStringLiteral("Xvfb"));
    // -noreset matters because the tools are short-lived clients: without it the server would
    // reset when the last one disconnects and lose the properties on the root window. The depth of
    // 24 is the one Screenshot() accepts.
    xvfb_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // Standard output must carry nothing but the display number; standard error is kept apart for
    // the failure message.
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.start();
    if (!xvfb_.waitForStarted(5000))
        return QStringLiteral("Xvfb could not be started: %1").arg(xvfb_.errorString());
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, so only the newline marks it as complete. Waiting in slices
    // of 200 ms lets the loop notice early that Xvfb has exited, for instance on a bad option.
    while (!number.contains('\n') && timer.elapsed() < 10000) {
        if (!xvfb_.waitForReadyRead(200) && xvfb_.state() == QProcess::NotRunning)
            break;
        number += xvfb_.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return QStringLiteral("Xvfb did not start a display: %1")
            .arg(QString::fromLocal8Bit(xvfb_.readAllStandardError()).trimmed());
    // "99\n" becomes ":99". This has to be set before environment() and run() are used below, as
    // both take DISPLAY from it.
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    windowManagerName_ = windowManager;
    if (windowManager.isEmpty())
        return {};

    QStringList command = WindowManagerCommand(windowManager);
    windowManager_.setProgram(command.takeFirst());
    windowManager_.setArguments(command);
    // Its settings (icewm, fluxbox write defaults on the first start) in the private folder.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), runtime_->path());
    if (windowManager == QLatin1String("fluxbox")) {
        // It sets a wallpaper through fbsetbg, which without a wallpaper program installed
        // says so in a message window over everything: a wallpaper setter that does nothing.
        const QString bin = runtime_->filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile setter(bin + QStringLiteral("/fbsetbg"));
        if (setter.open(QIODevice::WriteOnly)) {
            setter.write("#!/bin/sh\nexit 0\n");
            setter.close();
            setter.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // In front of the inherited PATH, so that this fbsetbg is found before an installed one.
        env.insert(QStringLiteral("PATH"),
                   bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    }
    windowManager_.setProcessEnvironment(env);
    windowManager_.start();
    if (!windowManager_.waitForStarted(5000))
        return QStringLiteral("%1 could not be started: %2")
            .arg(windowManager, windowManager_.errorString());
    // Ready once it names its check window on the root window and what it supports.
    const bool ready = WaitFor(
        [this] {
            // While a property is absent, xprop's answer lacks the text looked for. A window
            // manager that does not announce _NET_WM_STATE_ABOVE never counts as ready, and
            // start() fails after the 10 seconds.
            return windowManager_.state() == QProcess::Running &&
                   run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains(QStringLiteral("window id")) &&
                   run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
                       .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
        },
        10000);
    if (!ready)
        return QStringLiteral("%1 did not take the display: %2")
            .arg(windowManager,
                 QString::fromLocal8Bit(windowManager_.readAllStandardError()).trimmed());
    return {};
}

// The socket's name varies from run to run, so it is found by pattern. QDir::System is needed
// because sockets are not regular files and QDir would leave them out. Empty when the session has
// no sway or sway has made no socket yet.
QString XSession::swaySocket() const {
    if (!compositorRuntime_)
        return {};
    const QStringList sockets = QDir(compositorRuntime_->path())
                                    .entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    return sockets.isEmpty() ? QString() : compositorRuntime_->filePath(sockets.first());
}

// Returns an empty string on success, otherwise what swaymsg said, or a text of its own so that a
// silent failure is not taken for success.
QString XSession::swayCommand(const QString& command) const {
    const QString socket = swaySocket();
    if (socket.isEmpty())
        return QStringLiteral("sway has no socket");
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-s"), socket, command});
    // Also false at once when swaymsg could not be started, so the message covers both cases.
    if (!swaymsg.waitForFinished(5000))
        return QStringLiteral("swaymsg did not answer");
    if (swaymsg.exitStatus() == QProcess::NormalExit && swaymsg.exitCode() == 0)
        return {};
    const QString said =
        QString::fromLocal8Bit(swaymsg.readAllStandardOutput() + swaymsg.readAllStandardError())
            .trimmed();
    return said.isEmpty() ? QStringLiteral("swaymsg failed") : said;
}

// Titles and client areas in layout coordinates. An empty list can mean that there are no native
// windows, but also that sway could not be asked.
QList<QPair<QString, QRect>> XSession::waylandWindows() const {
    QList<QPair<QString, QRect>> windows;
    const QString socket = swaySocket();
    if (socket.isEmpty())
        return windows;
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-s"), socket, QStringLiteral("-r"),
                                              QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!swaymsg.waitForFinished(5000))
        return windows;
    auto rect = [](const QJsonObject& r) {
        return QRect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                     r.value(QStringLiteral("width")).toInt(),
                     r.value(QStringLiteral("height")).toInt());
    };
    // A std::function and not a plain lambda, because it calls itself for the children.
    std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
        // Native windows have an app_id (XWayland ones have null).
        if (node.value(QStringLiteral("app_id")).isString()) {
            // "rect" is in layout coordinates and "window_rect" is relative to it. With rect at
            // (100, 50) and window_rect at (2, 20) the client area starts at (102, 70).
            const QRect outer = rect(node.value(QStringLiteral("rect")).toObject());
            const QRect inner = rect(node.value(QStringLiteral("window_rect")).toObject());
            windows.append(
                {node.value(QStringLiteral("name")).toString(), inner.translated(outer.topLeft())});
        }
        // sway keeps floating windows in a list of their own; walking "nodes" alone would miss
        // them.
        for (const char* children : {"nodes", "floating_nodes"})
            for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
                walk(child.toObject());
    };
    walk(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object());
    return windows;
}

namespace {
// The Wayland wire protocol, just enough for a virtual pointer: messages of 32-bit words,
// an object id, then the size in bytes (high half) and the opcode.
class WaylandWire {
public:
    // A failed connection is not reported here; the caller has to ask connected() before sending.
    explicit WaylandWire(const QString& path) {
        socket_.connectToServer(path);
        socket_.waitForConnected(2000);
    }
    bool connected() const { return socket_.state() == QLocalSocket::ConnectedState; }
    // The size counts the 8 bytes of the header too. A request with opcode 1 and one word of
    // arguments is 12 bytes long, so its second word is 0x000C0001.
    void send(quint32 object, quint16 opcode, const QByteArray& args) {
        QByteArray message;
        put(message, object);
        put(message, (quint32(8 + args.size()) << 16) | opcode);
        message += args;
        socket_.write(message);
        socket_.flush();
    }
    // Copied in the machine's own byte order, which is what the protocol uses on its local socket.
    static void put(QByteArray& out, quint32 word) {
        out.append(reinterpret_cast<const char*>(&word), 4);
    }
    // A string is its length with the closing zero, the bytes, the zero, then padding to a whole
    // word. "wl_shm" gives the length 7 and 8 bytes. The padding is worked out from the size of
    // the whole buffer, so what is already in it must end on a word boundary.
    static void put(QByteArray& out, const QByteArray& text) {
        put(out, quint32(text.size() + 1));
        out += text;
        out.append(char(0));
        while (out.size() % 4)
            out.append(char(0));
    }
    // Reads events until the callback `done` arrives; returns the registry's globals.
    QHash<QByteArray, QPair<quint32, quint32>> globals(quint32 registry, quint32 callback) {
        // Maps an interface name to the global's number and version. Events for other objects are
        // dropped. If the callback does not answer within 3 seconds the result is empty, even when
        // some globals had been read.
        QHash<QByteArray, QPair<quint32, quint32>> found;
        QByteArray in;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 3000) {
            if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(100))
                continue;
            in += socket_.readAll();
            // The socket is a byte stream, so one read can hold several messages or end inside
            // one; the unfinished rest stays in the buffer for the next read.
            while (in.size() >= 8) {
                quint32 object, sizeOpcode;
                std::memcpy(&object, in.constData(), 4);
                std::memcpy(&sizeOpcode, in.constData() + 4, 4);
                const int size = int(sizeOpcode >> 16);
                // The lower bound matters as much as the upper: a message claiming size 0 would
                // remove nothing from the buffer and this loop would not end.
                if (size < 8 || in.size() < size)
                    break;
                const QByteArray body = in.mid(8, size - 8);
                in.remove(0, size);
                // Requests are handled in order, so by the time the sync is answered the globals
                // announced for the earlier get_registry have been read.
                if (object == callback)
                    return found;
                if (object == registry && (sizeOpcode & 0xFFFF) == 0 && body.size() >= 12) {
                    quint32 name, length, version;
                    std::memcpy(&name, body.constData(), 4);
                    std::memcpy(&length, body.constData() + 4, 4);
                    // The length on the wire includes the closing zero, which is cut off here.
                    const QByteArray interface = body.mid(8, int(length) - 1);
                    // The version follows the padded string. With a length of 7 the string takes 8
                    // bytes, so the version is at 8 + 8 = 16.
                    const int versionAt = 8 + ((int(length) + 3) & ~3);
                    if (body.size() < versionAt + 4)
                        continue;
                    std::memcpy(&version, body.constData() + versionAt, 4);
                    found.insert(interface, {name, version});
                }
            }
        }
        return {};
    }

private:
    QLocalSocket socket_;
};
} // namespace

// Moves to a point of the layout and clicks the left button there. New object ids are chosen by
// the client and must be taken without gaps: 1 is the display, 2 the registry, 3 the first
// callback, 4 the manager, 5 the pointer and 6 the last callback. True means that the events were
// sent, not that a window reacted.
bool XSession::waylandClick(QPoint at, QSize layout) const {
    WaylandWire wire(wayland_);
    if (!wire.connected())
        return false;
    QByteArray args;
    WaylandWire::put(args, 2u);
    wire.send(1, 1, args); // wl_display.get_registry(2)
    args.clear();
    WaylandWire::put(args, 3u);
    wire.send(1, 0, args); // wl_display.sync(3)
    const QByteArray managerName("zwlr_virtual_pointer_manager_v1");
    const auto globals = wire.globals(2, 3);
    if (!globals.contains(managerName))
        return false;
    args.clear();
    // The registry's bind does not fix the type of the new object, so on the wire the id is
    // preceded by the interface's name and version.
    WaylandWire::put(args, globals.value(managerName).first);
    WaylandWire::put(args, managerName);
    WaylandWire::put(args, 1u);
    WaylandWire::put(args, 4u);
    wire.send(2, 0, args); // wl_registry.bind(name, interface, 1, 4)
    args.clear();
    WaylandWire::put(args, 0u); // the default seat
    WaylandWire::put(args, 5u);
    wire.send(4, 0, args); // create_virtual_pointer(seat, 5)
    // Milliseconds from an arbitrary start; only the differences count. The press is stamped 1050
    // and the release 1100.
    quint32 time = 1000;
    // Pointer events are grouped by frames, so each step is closed with one.
    auto frame = [&] { wire.send(5, 4, {}); };
    args.clear();
    // The position is sent together with the extent it is measured in: (640, 300) in 1280 by 600
    // is the middle of the layout. The words are unsigned, so the point must not be negative.
    for (quint32 word : {time, quint32(at.x()), quint32(at.y()), quint32(layout.width()),
                         quint32(layout.height())})
        WaylandWire::put(args, word);
    wire.send(5, 1, args); // motion_absolute
    frame();
    // Leaves time for the window under the pointer to get its enter event before the press.
    QThread::msleep(100);
    for (quint32 state : {1u, 0u}) {
        args.clear();
        for (quint32 word : {time += 50, 0x110u /* BTN_LEFT */, state})
            WaylandWire::put(args, word);
        wire.send(5, 2, args); // button
        frame();
        QThread::msleep(60);
    }
    // A round trip, so that everything sent has been handled before the pointer goes.
    args.clear();
    WaylandWire::put(args, 6u);
    wire.send(1, 0, args);
    // No object has the id 0, so nothing is collected and the call only waits for callback 6, for
    // 3 seconds at most.
    wire.globals(0, 6);
    return true;
}

// Returns the trimmed standard output. An empty result can mean no output, a program that could
// not be started or a timeout; the exit code and standard error are not passed on.
QString XSession::run(const QString& program, const QStringList& args, int timeoutMs) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

Program::~Program() {
    kill();
}

void Program::kill() {
    Stop(process_);
}

// Each entry of extraEnv is "NAME=value" and overrides the session's own variable. False leaves a
// program that did start running, to be ended by kill() or the destructor.
bool Program::start(const QString& executable, const QStringList& args, const QStringList& extraEnv,
                    bool waitForEditor) {
    QProcessEnvironment env = session_.environment();
    // Only the first "=" separates: "A=b=c" sets A to "b=c".
    for (const QString& pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process_.setProcessEnvironment(env);
    // A file instead of a pipe, so that errors() can read it at any time, also after the program
    // has ended.
    process_.setStandardErrorFile(errors_.filePath(QStringLiteral("stderr")));
    process_.start(executable, args);
    if (!process_.waitForStarted(5000))
        return false;
    if (!waitForEditor)
        return true;
    // Up once the editor is on the screen.
    return WaitFor([this] { return windowOfSize({317, 374}).mapped; }, 10000);
}

QString Program::errors() const {
    QFile file(errors_.filePath(QStringLiteral("stderr")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

bool Program::waitForExit(int timeoutMs) {
    // waitForFinished() returns false for a process that is no longer running, so that case is
    // answered first.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

// Windows are found by the process id they declare. Each is then asked for its geometry in a
// separate call, so the list is not a snapshot of one moment; a window that vanishes in between
// keeps an empty rectangle.
QList<XWindow> Program::windows() const {
    QList<XWindow> out;
    if (process_.state() == QProcess::NotRunning)
        return out;
    const QString ids =
        session_.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"),
                                                 QString::number(process_.processId())});
    // Takes the first number after a colon, with its sign, since a window may lie partly left of
    // or above the screen.
    static const QRegularExpression number(QStringLiteral(":\\s+(-?\\d+)"));
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString info = session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        XWindow w;
        w.id = id.trimmed();
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString& line : info.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = number.match(line);
            const QString key = line.trimmed();
            if (key.startsWith(QLatin1String("Absolute upper-left X")) && m.hasMatch())
                x = m.captured(1).toInt();
            else if (key.startsWith(QLatin1String("Absolute upper-left Y")) && m.hasMatch())
                y = m.captured(1).toInt();
            else if (key.startsWith(QLatin1String("Width:")) && m.hasMatch())
                width = m.captured(1).toInt();
            else if (key.startsWith(QLatin1String("Height:")) && m.hasMatch())
                height = m.captured(1).toInt();
            else if (key.startsWith(QLatin1String("Map State:")))
                w.mapped = key.contains(QLatin1String("IsViewable"));
        }
        w.client = QRect(x, y, width, height);
        out << w;
    }
    return out;
}

// The first match is kept until a mapped one turns up; among several mapped ones the last wins.
// Without a match the id is empty, which callers can test.
XWindow Program::windowOfSize(QSize size) const {
    XWindow found;
    for (const XWindow& w : windows()) {
        // Prefer the mapped one where a window was made afresh.
        if (w.client.size() == size && (found.id.isEmpty() || w.mapped))
            found = w;
    }
    return found;
}

// The point is relative to the window. Moving and clicking happen in one xdotool call, and the
// click goes to whatever is on top at that point. With a repeat of 2 the clicks are 80 ms apart,
// which can serve as a double click.
void Click(const XSession& s, const XWindow& w, QPoint at, int repeat) {
    s.run(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(at.x()),
           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
           QString::number(repeat), QStringLiteral("--delay"), QStringLiteral("80"),
           QStringLiteral("1")});
}

// Moves are relative to the pointer and not to the window, which may itself be moving under the
// drag. steps must be at least 1, or the button is pressed and released in place.
void Drag(const XSession& s, const XWindow& w, QPoint at, QPoint offset, int steps) {
    const QString tool = QStringLiteral("xdotool");
    s.run(tool,
          {QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(at.x()),
           QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    QThread::msleep(100);
    QPoint done;
    for (int i = 1; i <= steps; ++i) {
        // Each target is computed from the whole offset, so rounding does not add up. An offset of
        // 10 in 3 steps has the targets 3, 7 and 10, and so the moves 3, 4 and 3.
        const QPoint target = offset * i / steps;
        const QPoint step = target - done;
        done = target;
        // The "--" keeps a negative step from being read as an option.
        s.run(tool, {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                     QString::number(step.x()), QString::number(step.y())});
        QThread::msleep(40);
    }
    QThread::msleep(100);
    s.run(tool, {QStringLiteral("mouseup"), QStringLiteral("1")});
    QThread::msleep(100);
}

// Sent without naming a window, so the keys go to the one that has the focus.
void Key(const XSession& s, const QString& keys) {
    s.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

namespace {
// The value part of `xprop -notype -id W NAME`: after " = ", or null when not found.
QString RawProperty(const XSession& s, const QString& window, const QString& name) {
    const QString out = s.run(QStringLiteral("xprop"),
                              {QStringLiteral("-notype"), QStringLiteral("-id"), window, name});
    const QString prefix = name + QStringLiteral(" = ");
    if (out.startsWith(prefix))
        return out.mid(prefix.size());
    // run() trims its output, so an empty value loses the space after the sign. It is returned as
    // an empty but not null string, to tell it from a property that is not there.
    if (out == name + QStringLiteral(" ="))
        return QStringLiteral("");
    return QString();
}
} // namespace

QString TextProperty(const XSession& s, const QString& window, const QString& name) {
    const QString raw = RawProperty(s, window, name);
    // Null for an absent property and for one that is not text. Only the outermost quotes are
    // removed: a value of several strings, such as "a", "b", keeps the quotes between them.
    if (raw.isNull() || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return QString();
    return raw.mid(1, raw.size() - 2);
}

// Meant for values separated by commas. An absent property and an empty one both give an empty
// list.
QStringList ListProperty(const XSession& s, const QString& window, const QString& name) {
    const QString raw = RawProperty(s, window, name);
    QStringList items;
    for (const QString& item : raw.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << item.trimmed();
    return items;
}

QMargins FrameExtents(const XSession& s, const QString& window) {
    const QStringList v = ListProperty(s, window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (v.size() != 4)
        return {};
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. "1, 2, 20, 4" becomes QMargins(1, 20, 2, 4).
    return QMargins(v[0].toInt(), v[2].toInt(), v[1].toInt(), v[3].toInt());
}

// Client windows from the bottom to the top. xprop prints ids in hexadecimal and xdotool in
// decimal, so they are converted to compare equal with XWindow::id: 0x1a00003 becomes "27262979".
QStringList Stacking(const XSession& s) {
    const QString raw =
        s.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                        QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QStringList ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(raw); it.hasNext();)
        ids << QString::number(it.next().captured(0).toUInt(nullptr, 16));
    return ids;
}

// Reads the root window over a connection of its own. The image is null when the display cannot be
// reached or its pixels are not in the expected layout.
QImage Screenshot(const XSession& s) {
    xcb_connection_t* c = xcb_connect(s.display().toLocal8Bit().constData(), nullptr);
    QImage image;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // The length test below also rules out padded rows: 1024 by 768 must give exactly 3145728
        // bytes. The copy is needed because the QImage made from the reply's data only refers to
        // memory that is freed right after.
        auto* reply = xcb_get_image_reply(c,
                                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                        0, 0, screen->width_in_pixels,
                                                        screen->height_in_pixels, ~0u),
                                          nullptr);
        // Depth 24 in 32-bit pixels, the layout of QImage::Format_RGB32 on this machine.
        if (reply && reply->depth == 24 &&
            xcb_get_image_data_length(reply) ==
                int(screen->width_in_pixels) * screen->height_in_pixels * 4)
            image = QImage(xcb_get_image_data(reply), screen->width_in_pixels,
                           screen->height_in_pixels, QImage::Format_RGB32)
                        .copy();
        std::free(reply);
    }
    // Needed for a failed connection too, since xcb_connect() returns an object even then.
    xcb_disconnect(c);
    return image;
}

QStringList Supported(const XSession& s) {
    QStringList atoms;
    const QString raw =
        s.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                        QStringLiteral("_NET_SUPPORTED")});
    const qsizetype eq = raw.indexOf(QLatin1Char('='));
    // Without the property xprop prints a message that has no "=", and the list stays empty.
    if (eq < 0)
        return atoms;
    for (const QString& atom : raw.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        atoms << atom.trimmed();
    return atoms;
}

// The id in decimal, as in XWindow::id. A window manager may state that nothing is active with the
// id 0x0, which gives "0", while an absent property gives an empty string.
QString ActiveWindow(const XSession& s) {
    const QString raw =
        s.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                        QStringLiteral("_NET_ACTIVE_WINDOW")});
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QRegularExpressionMatch m = hex.match(raw);
    return m.hasMatch() ? QString::number(m.captured(0).toUInt(nullptr, 16)) : QString();
}

} // namespace rollvane::desktop
