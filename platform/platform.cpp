#include "platform/platform.h"

#include "core/style/scriptstyle.h"
#include "core/style/twips.h"
#include "platform/accessibility.h"
#include "platform/caretblink.h"
#include "platform/readypictures.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QFont>
#include <QImageReader>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace rollvane {

void PrepareEnvironment(bool platformArgument) {
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    const QByteArray platform =
        ChooseWindowSystem(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                           qgetenv("DISPLAY"), platformArgument);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

QByteArray ChooseWindowSystem(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                              const QByteArray& display, bool platformArgument) {
    if (!qpaPlatform.isEmpty() || platformArgument)
        return {};
    if (!waylandDisplay.isEmpty() && !display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

bool KeepAboveAvailable(const QString& platformName) {
    return !platformName.startsWith(QLatin1String("wayland")) && WindowManagerKeepsAbove();
}

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutions();
    app.setFont(SansSerifFont());
    // Exact captions and the frames the windows ask for, on X11.
    InstallWindowSystemHints();
    // Before any window exists: a window's interface is made once, when first asked for.
    InstallAccessibleInterfaces();
    // An idle window wakes nothing: the caret stops blinking 10 s after the last input.
    CaretBlinkTimeout::Install(app);
}

QFont SansSerifFont(double points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QIcon ProgramIcon() {
    // Made from the picture itself: an icon made from a file name first asks every icon
    // engine plugin whether it reads that file, which costs start-up time.
    static const QIcon icon(ProgramPicture(QStringLiteral(":/icon/rollvane.png")));
    return icon;
}

QPixmap ProgramPicture(const QString& resourcePath) {
    for (int i = 0; i < ReadyPictureCount; ++i) {
        const ReadyPicture& ready = ReadyPictures[i];
        if (resourcePath == QLatin1String(ready.resourcePath))
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(ready.pixels),
                                             ready.width, ready.height, ready.width * 4,
                                             QImage::Format_ARGB32));
    }
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void SetDialogBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(vga::LightGrey));
    palette.setColor(QPalette::Button, QColor(vga::LightGrey));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void MakeReadOnly(QTextEdit* box) {
    if (!box)
        return;
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MakeReadOnly(QPlainTextEdit* box) {
    if (!box)
        return;
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool DragMotionStartsMove(QPoint press, QPoint now, int dragDistance) {
    return (now - press).manhattanLength() > dragDistance;
}

namespace {
int prepared = 0;
int following = 0;
// One press prepares one drag; a new press replaces a drag whose release was lost.
QPointer<WindowDrag> currentDrag;
} // namespace

void PrepareWindowDrag(QWidget* window, QWidget* pressedWidget, QPoint pressGlobalPos) {
    if (!window)
        return;
    delete currentDrag.data();
    currentDrag = new WindowDrag(window, pressedWidget ? pressedWidget : window, pressGlobalPos);
}

WindowDrag::WindowDrag(QWidget* window, QWidget* source, QPoint pressGlobalPos)
    : QObject(source)
    , window_(window)
    , press_(pressGlobalPos)
    , grabOffset_(pressGlobalPos - window->pos()) {
    ++prepared;
    source->installEventFilter(this);
}

WindowDrag::~WindowDrag() {
    if (following_)
        --following;
    else
        --prepared;
}

int WindowDrag::preparedCount() {
    return prepared;
}

int WindowDrag::followingCount() {
    return following;
}

void WindowDrag::finish() {
    parent()->removeEventFilter(this);
    deleteLater();
}

bool WindowDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint now = me->globalPosition().toPoint();
        if (!window_ || me->buttons() == Qt::NoButton) {
            // The release went elsewhere: nothing to drag any more.
            finish();
            return false;
        }
        if (following_) {
            window_->move(now - grabOffset_);
            return false;
        }
        if (!DragMotionStartsMove(press_, now, QApplication::startDragDistance()))
            return false;
        // The window first takes what the pointer travelled since the press; the window
        // manager's move then goes on from where the pointer is now.
        window_->move(now - grabOffset_);
        if (StartWindowManagerMove(window_, now)) {
            finish();
            return false;
        }
        if (QWindow* handle = window_->windowHandle();
            handle && !OnX11() && handle->startSystemMove()) {
            finish();
            return false;
        }
        --prepared;
        ++following;
        following_ = true;
        return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        finish();
        return false;
    default:
        return false;
    }
}

} // namespace rollvane
