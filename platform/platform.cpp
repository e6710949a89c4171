#include "platform/platform.h"

#include "core/style/scriptstyle.h"
#include "core/style/twips.h"

#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace rollvane {

void PrepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
}

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutions();
    app.setFont(SansSerifFont());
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
    static const QIcon icon(QPixmap(QStringLiteral(":/icon/rollvane.png")));
    return icon;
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

namespace {
int followers = 0;
}

void StartWindowDrag(QWidget* window, QWidget* pressedWidget, QPoint pressGlobalPos) {
    if (!window)
        return;
    if (QWindow* handle = window->windowHandle()) {
        if (handle->startSystemMove())
            return;
    }
    new PointerFollower(window, pressedWidget ? pressedWidget : window, pressGlobalPos);
}

PointerFollower::PointerFollower(QWidget* window, QWidget* source, QPoint pressGlobalPos)
    : QObject(source)
    , window_(window)
    , grabOffset_(pressGlobalPos - window->pos()) {
    ++followers;
    source->installEventFilter(this);
}

PointerFollower::~PointerFollower() {
    --followers;
}

int PointerFollower::activeCount() {
    return followers;
}

bool PointerFollower::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (window_) {
            auto* me = static_cast<QMouseEvent*>(event);
            window_->move(me->globalPosition().toPoint() - grabOffset_);
        }
        return false;
    case QEvent::MouseButtonRelease:
        parent()->removeEventFilter(this);
        deleteLater();
        return false;
    default:
        return false;
    }
}

} // namespace rollvane
