#include "settings/settingswindow.h"

#include "core/model/script.h"
#include "core/model/soundfilename.h"
#include "core/model/speedtable.h"
#include "platform/dialogfolder.h"
#include "platform/filedialogs.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/procedures.h"
#include "platform/soundmodule.h"
#include "settings/settingslayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace rollvane {

namespace L = settingslayout;

namespace {

QString Css(QRgb colour) {
    return QColor(colour).name();
}

// The Sounds button: a picture box with a one-pixel border round its picture.
class SoundsBox : public PictureBox {
public:
    using PictureBox::PictureBox;

protected:
    void paintEvent(QPaintEvent* e) override {
        PictureBox::paintEvent(e);
        QPainter painter(this);
        painter.setPen(QColor(vga::Black));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Each control takes its name, place and tab index from the layout table.
void Place(QWidget* w, const char* name) {
    const LayoutControl& c = L::control(name);
    w->setObjectName(QString::fromLatin1(c.name));
    w->setGeometry(c.rect.toPixels());
    w->setProperty("tabIndex", c.tabIndex);
}

QLabel* Heading(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    Place(label, name);
    label->setFont(SansSerifFont(12));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px "
                                        "solid %3; }")
                             .arg(Css(vga::Blue), Css(vga::LightGrey), Css(vga::Black)));
    return label;
}

} // namespace

// The bar's own value runs from -10 at the top to +10 at the bottom; the speed is its
// negation, so that up is faster.
int SettingsWindow::speedValue() const {
    return -speedBar_->value();
}

void SettingsWindow::setSpeedValue(int speed) {
    speedBar_->setValue(-speed);
}

SettingsWindow::SettingsWindow(Script& script, SoundSystem& sound, const DialogFolder& folder,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , script_(script)
    , sound_(sound)
    , folder_(folder) {
    setObjectName(tr("Settings"));
    setWindowTitle(tr("Settings"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(PxSize(L::ClientWidth, L::ClientHeight));
    setFont(SansSerifFont());
    SetDialogBackground(this);

    buildControls();
    orderFocus();
    connectControls();
    loadSettings();
}

void SettingsWindow::buildControls() {
    buildSpeedControls();
    buildBackgroundControls();
    buildSoundControls();
    buildButtons();
}

// The speed: its heading, the number and the bar.
void SettingsWindow::buildSpeedControls() {
    speedHeading_ = Heading(this, "Label1", tr("Set Scroll Speed"));

    speedBox_ = new QLabel(this);
    Place(speedBox_, "Label8");
    speedBox_->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; }")
                                 .arg(Css(vga::LightGrey), Css(vga::Black)));

    speedNumber_ = new QLabel(this);
    Place(speedNumber_, "Label7");
    speedNumber_->setFont(SansSerifFont(24));
    speedNumber_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    speedNumber_->setAccessibleDescription(tr("From -10, slowest, to +10, fastest"));
    speedNumber_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                                    .arg(Css(vga::Green), Css(vga::Black)));

    speedBar_ = new QScrollBar(Qt::Vertical, this);
    Place(speedBar_, "VScroll1");
    speedBar_->setRange(MinSpeed, MaxSpeed);
    speedBar_->setSingleStep(1);
    speedBar_->setPageStep(4);
    // The number changes when a drag ends, not while the thumb moves.
    speedBar_->setTracking(false);
    // The speed bar is the first stop of the keyboard order; Qt's bars take no focus.
    speedBar_->setFocusPolicy(Qt::StrongFocus);
    speedBar_->setAccessibleName(tr("Set Scroll Speed"));
    speedBar_->setAccessibleDescription(tr("Up is faster"));
    setSpeedValue(MinSpeed);
}

// The screen background: Normal or Blacken.
void SettingsWindow::buildBackgroundControls() {
    backgroundHeading_ = Heading(this, "Label2", tr("Set Screen Background"));

    normalOption_ = new QRadioButton(tr("Normal"), this);
    Place(normalOption_, "Option1");
    blackenOption_ = new QRadioButton(tr("Blacken"), this);
    Place(blackenOption_, "Option2");
    normalOption_->setChecked(true);
}

// The sound: the Sounds button, Activate Sounds and the file chosen.
void SettingsWindow::buildSoundControls() {
    soundHeading_ = Heading(this, "Label5", tr("Sound Set-Up"));

    soundsButton_ = new SoundsBox(this);
    Place(soundsButton_, "Picture1");
    soundsButton_->setBackground(QColor(vga::LightGrey));
    soundsButton_->setPicture(ProgramPicture(QStringLiteral(":/settings/sounds.png")));
    soundsButton_->setPictureOffset(QPoint(L::SoundsBorder, L::SoundsBorder));
    soundsButton_->setCursor(Qt::PointingHandCursor);
    soundsButton_->setAccessibleName(tr("Sounds"));
    soundsButton_->setAccessibleDescription(tr("Chooses the WAV file to play with the roll"));

    soundActive_ = new QCheckBox(tr("Activate Sounds"), this);
    Place(soundActive_, "Check1");

    soundFileCaption_ = new QLabel(tr("Current Sound File:"), this);
    Place(soundFileCaption_, "Label4");
    soundFileCaption_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                                         .arg(Css(vga::Blue), Css(vga::LightGrey)));

    soundFile_ = new QLabel(this);
    Place(soundFile_, "Label3");
    // A file name is shown as written, never read as markup.
    soundFile_->setTextFormat(Qt::PlainText);
    soundFile_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                                  .arg(Css(vga::Green), Css(vga::Black)));
}

// Accept and Cancel.
void SettingsWindow::buildButtons() {
    acceptButton_ = new QPushButton(tr("Accept"), this);
    Place(acceptButton_, "Command1");
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    Place(cancelButton_, "Command2");
    for (QPushButton* b : {acceptButton_, cancelButton_})
        b->setAutoDefault(false);
}

void SettingsWindow::orderFocus() {
    // Keyboard order of the controls that take the focus.
    setTabOrder(speedBar_, blackenOption_);
    setTabOrder(blackenOption_, normalOption_);
    setTabOrder(normalOption_, cancelButton_);
    setTabOrder(cancelButton_, acceptButton_);
    setTabOrder(acceptButton_, soundActive_);
    speedBar_->setFocus();
}

void SettingsWindow::connectControls() {
    connect(speedBar_, &QScrollBar::valueChanged, this, &SettingsWindow::showSpeed);
    connect(soundsButton_, &PictureBox::pressed, this, [this] {
        soundsButton_->invertRect(
            QRect(L::SoundsBorder, L::SoundsBorder, L::SoundsPictureWidth, L::SoundsPictureHeight));
    });
    connect(soundsButton_, &PictureBox::released, soundsButton_, &PictureBox::repaintPicture);
    connect(soundsButton_, &PictureBox::clicked, this, &SettingsWindow::chooseSoundFile);
    connect(acceptButton_, &QPushButton::clicked, this, &SettingsWindow::acceptSettings);
    connect(cancelButton_, &QPushButton::clicked, this, &SettingsWindow::cancelSettings);
}

// The script's current settings, shown in a window placed as a dialog is.
void SettingsWindow::loadSettings() {
    CenterWindow(this);
    MakeTopmost(this);
    if (const auto speed = SpeedForInterval(script_.ScrollInterval))
        setSpeedValue(*speed);
    showSpeed();
    if (script_.BlackBackground == 1)
        blackenOption_->setChecked(true);
    else
        normalOption_->setChecked(true);
    showSoundFile();
    soundActive_->setChecked(script_.SoundActive == 1);
    // The keyboard enters the option group at the selected option, as in any dialog; Qt
    // keeps this up once an option has had the focus.
    for (QRadioButton* option : {normalOption_, blackenOption_})
        option->setFocusPolicy(option->isChecked()
                                   ? Qt::StrongFocus
                                   : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showSpeed() {
    speedNumber_->setText(QString::number(speedValue()));
    // Read as "Speed" and the number shown.
    speedNumber_->setAccessibleName(tr("Speed ") + speedNumber_->text());
}

void SettingsWindow::showSoundFile() {
    const QString& file = script_.SoundFile;
    soundFile_->setText(file.isEmpty() ? tr("None") : file);
    // A tooltip reads markup-looking text as markup: give it the name escaped.
    soundFile_->setToolTip(
        file.isEmpty()
            ? QString()
            : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(file.toHtmlEscaped()));
}

void SettingsWindow::chooseSoundFile() {
    QFileDialog dialog(this, tr("Load WAV File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    SetFileFilters(dialog, tr("All Files (*.*)|*.*|wav Files (*.wav)|*.wav"), 2);
    const QString current = script_.SoundFile;
    // A relative name is found where the player finds it: beside the script's file.
    const QFileInfo currentInfo(ResolveSoundFile(current, folder_.scriptFolder()));
    dialog.setDirectory(!current.isEmpty() && currentInfo.absoluteDir().exists()
                            ? currentInfo.absolutePath()
                            : folder_.startFolder());
    // A cancelled dialog keeps the sound already chosen: the user's choice is not thrown
    // away by looking and changing one's mind.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty() || picked.first().isEmpty())
        return;
    // Played by the name the dialog showed, the sound would come from another file or none.
    if (const QString held = NameQtCannotHold(picked.first()); !held.isEmpty()) {
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Rollvane"),
            tr("The sound file was not changed.\n\n%1: the name is not valid UTF-8.").arg(held),
            QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    script_.SoundFile = QFileInfo(picked.first()).absoluteFilePath();
    showSoundFile();
}

void SettingsWindow::acceptSettings() {
    Script& script = script_;
    script.ScrollInterval = IntervalForSpeed(speedValue());
    script.BlackBackground = blackenOption_->isChecked() ? 1 : 0;
    script.SoundActive = soundActive_->isChecked() ? 1 : 0;
    if (sound_.outputCount() == 0) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Rollvane"),
                        tr("No Sound Card has been detected...Unable to allow "
                           "sound selection."),
                        QMessageBox::Ok, this);
        box.exec();
        script.SoundActive = 0;
        script.SoundFile.clear();
    }
    emit accepted();
    close();
}

void SettingsWindow::cancelSettings() {
    close();
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const L::Line& line : L::Lines) {
        QPen pen{QColor(line.colour)};
        pen.setWidth(line.widthPx);
        painter.setPen(pen);
        painter.drawLine(Px(line.x1), Px(line.y1), Px(line.x2), Px(line.y2));
    }
    for (const char* name : L::FramedLabels)
        DrawFrame3D(painter, L::control(name).rect.toPixels(), FrameStyle::Raised, 2,
                    FrameOutline::None);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system is a Cancel: nothing but the picked sound is kept.
    event->accept();
}

} // namespace rollvane
