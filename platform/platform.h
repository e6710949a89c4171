#pragma once
// What the program needs from the window system, sound system and fonts, in one place.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QApplication;
class QMouseEvent;
class QTextEdit;
class QPlainTextEdit;
class QWidget;

namespace rollvane {

// Process set-up that has to happen before QApplication exists: point sizes are
// relative to 96 dots per inch whatever the screen says.
void PrepareEnvironment();

// Process set-up once QApplication exists: the Fusion style everywhere and the font
// substitutions for faces no Debian package carries.
void PrepareApplication(QApplication& app);

// The window's default font, MS Sans Serif (substituted) at `points`, bold unless told.
QFont SansSerifFont(double points = 8.25, bool bold = true);

// The program icon of every window (32 x 32), loaded once.
QIcon ProgramIcon();

// The grey (#C0C0C0) window and button background of the program's dialogs.
void SetDialogBackground(QWidget* window);

// Makes a text box read-only while keeping it scrollable, selectable and copyable.
void MakeReadOnly(QTextEdit* box);
void MakeReadOnly(QPlainTextEdit* box);

// Moves `window` with the pointer until the button that pressed is released: the
// window system's own move where it offers one, else the window follows the pointer.
// Call it from the press handler of any widget on the window.
void StartWindowDrag(QWidget* window, QWidget* pressedWidget, QPoint pressGlobalPos);

// The fallback drag: follows the pointer from the press until the release.
class PointerFollower : public QObject {
    Q_OBJECT
public:
    PointerFollower(QWidget* window, QWidget* source, QPoint pressGlobalPos);
    ~PointerFollower() override;

    // How many drags are following the pointer now (the window system's move was unavailable).
    static int activeCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPoint grabOffset_;
};

} // namespace rollvane
