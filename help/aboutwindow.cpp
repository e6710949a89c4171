/*
 * Builds the small frameless about window and closes it from the OK button or a key press. The
 * constructor does the set-up in one pass: first the panel, then the emblem and the button as its
 * children, then placement, colours and focus. The emblem is drawn once into a pixmap, version
 * text included, so the label only has to show it. Closing also deletes the window, so it has to
 * be created with `new`, and a pointer to it must not be used afterwards.
 */
#include "help/aboutwindow.h"

#include "help/helplayout.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/procedures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace rollvane {

namespace H = helplayout;

namespace {

// A raised light-grey panel with a bevel of `bevel` pixels.
class RaisedPanel : public QWidget {
public:
    explicit RaisedPanel(QWidget* parent)
        : QWidget(parent) {}
    // At 0 the panel is painted flat. Setting this asks for no repaint, so a change after the
    // window is shown needs an `update()`.
    int bevel = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, QColor(vga::LightGrey));
        // Each turn moves one pixel inwards. The dark lines are drawn after the white ones, so the
        // two corners they share come out grey.
        for (int i = 0; i < bevel; ++i) {
            const QRect b = r.adjusted(i, i, -1 - i, -1 - i);
            p.setPen(Qt::white);
            p.drawLine(b.topLeft(), b.topRight());
            p.drawLine(b.topLeft(), b.bottomLeft());
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawLine(b.bottomLeft(), b.bottomRight());
            p.drawLine(b.topRight(), b.bottomRight());
        }
    }
};

// The OK picture button takes the focus so that any key can close the window.
class OkButton : public PictureBox {
public:
    explicit OkButton(QWidget* parent)
        : PictureBox(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace

QPixmap AboutWindow::EmblemPicture() {
    QPixmap emblem = ProgramPicture(QStringLiteral(":/help/emblem.png"));
    // QPainter cannot draw on a null pixmap, so a picture that fails to load is replaced by a
    // plain one and the version still shows. Its 252 by 117 pixels are the 3780 by 1755 twips of
    // AboutEmblem at 15 twips to the pixel.
    if (emblem.isNull()) {
        emblem = QPixmap(252, 117);
        emblem.fill(QColor(vga::LightGrey));
    }
    QPainter p(&emblem);
    QFont font = SansSerifFont(9.75);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(0x00, 0x00, 0x80));
    // The emblem leaves room under the name for the version of this build.
    p.drawText(QRect(92, 78, 156, 18), Qt::AlignHCenter | Qt::AlignVCenter,
               tr("Version ") + QStringLiteral(ROLLVANE_VERSION));
    return emblem;
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("About_Info"));
    setWindowTitle(tr("About Rollvane"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(PxSize(H::AboutWidth, H::AboutHeight));

    auto* panel = new RaisedPanel(this);
    panel->setObjectName(QStringLiteral("Label3D1"));
    panel->setGeometry(H::AboutPanel.toPixels());
    panel_ = panel;

    emblem_ = new QLabel(panel_);
    emblem_->setObjectName(QStringLiteral("Image1"));
    emblem_->setGeometry(H::AboutEmblem.toPixels());
    emblem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    emblem_->setPixmap(EmblemPicture());
    emblem_->setAccessibleName(tr("Rollvane, version ") + QStringLiteral(ROLLVANE_VERSION));
    emblem_->setAccessibleDescription(tr("A short strip of film beside the name"));

    okButton_ = new OkButton(panel_);
    okButton_->setObjectName(QStringLiteral("PicBtn9"));
    okButton_->setProperty("index", 1);
    okButton_->setGeometry(H::AboutOk.toPixels());
    okButton_->setPicture(ProgramPicture(QStringLiteral(":/help/ok.png")));
    okButton_->setAccessibleName(tr("OK"));
    connect(okButton_, &PictureBox::pressed, okButton_, [this] {
        // Pressed look: the face inside the bevel shows inverted until the release.
        okButton_->invertRect(QRect(2, 2, 60, 36));
    });
    connect(okButton_, &PictureBox::released, okButton_, &PictureBox::repaintPicture);
    connect(okButton_, &PictureBox::clicked, this, &QWidget::close);

    // The load step proper.
    CenterWindow(this);
    MakeTopmost(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(vga::LightGrey));
    setPalette(pal);
    setAutoFillBackground(true);
    okButton_->setBackground(QColor(vga::LightGrey));
    panel->bevel = H::AboutPanelBevel;
    okButton_->setFocus();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Any key closes the panel; it is the only thing it listens to.
    event->accept();
    // Shift or Ctrl alone also arrives as a key press and closes the window. The deletion that
    // follows is deferred, so the object still exists when this call returns.
    close();
}

} // namespace rollvane
