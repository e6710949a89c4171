#include "editor/setupwindow.h"

#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"
#include "core/style/scriptstyle.h"
#include "editor/alignmentbutton.h"
#include "editor/areatextbox.h"
#include "editor/exportdialog.h"
#include "editor/fontsetupdialog.h"
#include "editor/setuplayout.h"
#include "platform/accessibility.h"
#include "platform/dialogfolder.h"
#include "platform/filedialogs.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/procedures.h"
#include "platform/windowsystem.h"
#include "present/screenchoice.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace rollvane {

// A picture box with the one-pixel black border of the editor's picture buttons; the
// picture fills the area inside the border, and pointer positions and inverted
// rectangles are in that inner area's coordinates.
class FramedPictureBox : public PictureBox {
public:
    explicit FramedPictureBox(QWidget* parent)
        : PictureBox(parent) {
        setPictureOffset(QPoint(setup::PictureBorderPx, setup::PictureBorderPx));
    }
    QRect inner() const {
        const int b = setup::PictureBorderPx;
        return rect().adjusted(b, b, -b, -b);
    }
    void invertInner(const QRect& pixels) {
        const int b = setup::PictureBorderPx;
        invertRect(pixels.translated(b, b).intersected(inner()));
    }
    static QPoint innerTwips(QPoint boxTwips) {
        const int b = Twips(setup::PictureBorderPx);
        return boxTwips - QPoint(b, b);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        PictureBox::paintEvent(e);
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

namespace {

const QColor WindowGrey(vga::LightGrey);

QRect PixelsOf(const char* name) {
    const LayoutControl* c = setup::Find(name);
    return c ? c->rect.toPixels() : QRect();
}

void Place(QWidget* w, const char* name) {
    w->setGeometry(PixelsOf(name));
}

void Colour(QWidget* w, QColor text, QColor background) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

const char* const AlignmentPictureNames[3] = {"left", "right", "centre"};
const char* const AlignmentAccessibleNames[3] = {
    QT_TRANSLATE_NOOP("rollvane::SetupWindow", "Align left"),
    QT_TRANSLATE_NOOP("rollvane::SetupWindow", "Align right"),
    QT_TRANSLATE_NOOP("rollvane::SetupWindow", "Centre")};
const char* const NewQuestion = QT_TRANSLATE_NOOP(
    "rollvane::SetupWindow", "Do You want to cancel current script and start a new one?");
const QString MessageTitle = QStringLiteral("Rollvane");

} // namespace

SetupWindow::SetupWindow(Script& script, DialogFolder& folder, QWidget* parent,
                         const ShowWindow& showEarly)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , script_(script)
    , folder_(folder)
    , navigator_(script, *this) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(tr("Set-Up"));
    setWindowIcon(ProgramIcon());
    setFixedSize(PxSize(setup::ClientWidth, setup::ClientHeight));
    // The window manager's frame is asked for now: its answer has come by the time the
    // window is centred, once the text box is made, instead of being waited for then.
    AskFrameExtents(this);
    setFont(SansSerifFont());
    Colour(this, Qt::black, WindowGrey);
    // The text box takes longest to make, about as long as the answer takes.
    buildTextControls();
    if (showEarly) {
        // Showing the text box lays its text out: that waits, as the rest does, until the
        // map request has gone and the first area's text and font are in place.
        title_->hide();
        text_->hide();
        showEarly(this);
    }
    buildControls();
    orderFocus();
    connectControls();

    // The load step: a new script's first area.
    navigator_.startUp();
    currentFile_->setText(tr("New"));
    if (isVisible()) {
        showControlsMadeSinceShown();
        title_->show();
        text_->show();
    }
    // Nothing is painted before the event loop runs: the first paint shows all of it.
    // The 3-D frames around the title and the text box are painted in paintEvent.
}

SetupWindow::~SetupWindow() = default;

const SetupWindow::Command SetupWindow::Commands[CommandCount] = {
    {"Command4", QT_TR_NOOP("New"), &SetupWindow::newScript},
    {"Command1", QT_TR_NOOP("Play"), &SetupWindow::playRequested},
    {"Command2", QT_TR_NOOP("Save"), &SetupWindow::saveScript},
    {"Command7", QT_TR_NOOP("Load"), &SetupWindow::loadScript},
    {"Command8", QT_TR_NOOP("Settings"), &SetupWindow::settingsRequested},
    {"Command6", QT_TR_NOOP("Help"), &SetupWindow::helpRequested},
    {"Command5", QT_TR_NOOP("About"), &SetupWindow::aboutRequested},
    {"Command3", QT_TR_NOOP("Exit"), &SetupWindow::exitProgram},
};

// All but the title and the text box (buildTextControls).
void SetupWindow::buildControls() {
    // Naming the first control starts the accessibility bridge (a round trip to the session
    // bus), as showing the window would: left until the window may have been shown.
    text_->setAccessibleName(tr("Area text"));
    buildAlignmentControls();
    buildFontsButton();
    buildStrip();
    buildFileDisplay();
    buildCommandButtons();
}

// The area's title and its text box.
void SetupWindow::buildTextControls() {
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label2"));
    Place(title_, "Label2");
    title_->setFont(SansSerifFont(13.5));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colour(title_, QColor(0x00, 0x00, 0xC0), WindowGrey);

    text_ = new AreaTextBox(this);
    text_->setObjectName(QStringLiteral("Text1"));
    Place(text_, "Text1");
    text_->setFrameShape(QFrame::NoFrame);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setTabChangesFocus(true);
    text_->verticalScrollBar()->setFont(font());
}

// The framed box with its caption and the three alignment buttons.
void SetupWindow::buildAlignmentControls() {
    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("Label1"));
    Place(box, "Label1");
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    Colour(box, Qt::black, WindowGrey);

    auto* caption = new QLabel(tr("Alignment"), this);
    caption->setObjectName(QStringLiteral("Label3"));
    Place(caption, "Label3");
    caption->setFont(SansSerifFont(9.75));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colour(caption, QColor(vga::Blue), WindowGrey);

    for (int k = 0; k < 3; ++k) {
        auto* button = new AlignmentButton(this);
        button->setObjectName(QStringLiteral("TextJustify"));
        button->setProperty("index", k);
        const QByteArray key = "TextJustify" + QByteArray::number(k);
        Place(button, key.constData());
        const QString base =
            QStringLiteral(":/editor/align_%1_").arg(QLatin1String(AlignmentPictureNames[k]));
        button->setPictures(ProgramPicture(base + QStringLiteral("raised.png")),
                            ProgramPicture(base + QStringLiteral("pressed.png")));
        // Before the name: naming a widget already makes its accessible interface.
        MakeAccessibleButton(
            button, QAccessible::RadioButton, [button] { emit button->clicked(); },
            [button] { return button->state() == AlignmentPressed; });
        button->setAccessibleName(tr(AlignmentAccessibleNames[k]));
        button->setToolTip(tr(AlignmentAccessibleNames[k]));
        justify_[k] = button;
    }
}

void SetupWindow::buildFontsButton() {
    fonts_ = new FramedPictureBox(this);
    fonts_->setObjectName(QStringLiteral("Picture3"));
    Place(fonts_, "Picture3");
    fonts_->setBackground(Qt::white);
    fonts_->setPicture(ProgramPicture(QStringLiteral(":/editor/fonts.png")));
    fonts_->setAccessibleName(tr("Fonts"));
    fonts_->setToolTip(tr("Fonts"));
    fonts_->setAccessibleDescription(tr("Typeface, size, styles and colour of the area's text"));
}

// The navigation strip, and the four buttons drawn in it as accessible parts.
void SetupWindow::buildStrip() {
    strip_ = new FramedPictureBox(this);
    strip_->setObjectName(QStringLiteral("Picture4"));
    Place(strip_, "Picture4");
    strip_->setBackground(WindowGrey);
    strip_->setPicture(ProgramPicture(QStringLiteral(":/editor/navigation.png")));
    strip_->setAccessibleName(tr("Area navigation"));
    strip_->setAccessibleDescription(
        tr("First area (Alt+Home), previous area (Alt+Page Up), next area "
           "(Alt+Page Down), last area (Alt+End)"));
    strip_->setToolTip(tr("First, previous, next and last area"));
    const char* const names[4] = {QT_TR_NOOP("First area"), QT_TR_NOOP("Previous area"),
                                  QT_TR_NOOP("Next area"), QT_TR_NOOP("Last area")};
    const char* const says[4] = {
        QT_TR_NOOP("Shows area 1 (Alt+Home)"),
        QT_TR_NOOP("Keeps the text and shows the area before this one (Alt+Page Up)"),
        QT_TR_NOOP("Keeps the text and shows the next area (Alt+Page Down)"),
        QT_TR_NOOP("Shows the last area in use (Alt+End)")};
    QList<AccessiblePart> parts;
    for (int i = 0; i < 4; ++i) {
        // Where a press hits the button, in the box's own pixels.
        const QRect r = StripHitRanges[i].highlight;
        parts.append({tr(names[i]), tr(says[i]),
                      r.translated(setup::PictureBorderPx, setup::PictureBorderPx)});
    }
    strip_->setAccessibleParts(parts);
}

void SetupWindow::buildFileDisplay() {
    auto* fileCaption = new QLabel(tr("Current File:"), this);
    fileCaption->setObjectName(QStringLiteral("Label5"));
    Place(fileCaption, "Label5");
    fileCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colour(fileCaption, QColor(vga::Blue), WindowGrey);

    currentFile_ = new QLabel(this);
    currentFile_->setObjectName(QStringLiteral("Label4"));
    Place(currentFile_, "Label4");
    currentFile_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    currentFile_->setTextFormat(Qt::PlainText);
    Colour(currentFile_, QColor(vga::Green), Qt::black);
}

void SetupWindow::buildCommandButtons() {
    for (const Command& c : Commands) {
        auto* button = new QPushButton(tr(c.caption), this);
        button->setObjectName(QLatin1String(c.name));
        Place(button, c.name);
        button->setAutoDefault(false);
    }
}

// A window that is shown shows the controls it holds then; those made since are shown as it
// would have shown them: all but any hidden on purpose.
void SetupWindow::showControlsMadeSinceShown() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control->isHidden() &&
            !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
}

void SetupWindow::orderFocus() {
    // The focus order follows the tab indices of the controls that take the focus.
    std::vector<const LayoutControl*> order;
    for (const LayoutControl& c : setup::Controls)
        order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const LayoutControl* a, const LayoutControl* b) {
        return a->tabIndex < b->tabIndex;
    });
    QWidget* previous = nullptr;
    for (const LayoutControl* c : order) {
        auto* w = findChild<QWidget*>(QLatin1String(c->name), Qt::FindDirectChildrenOnly);
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void SetupWindow::connectControls() {
    for (int k = 0; k < 3; ++k)
        connect(justify_[k], &AlignmentButton::clicked, this,
                [this, k] { navigator_.selectAlignment(k); });
    connect(fonts_, &PictureBox::pressed, this,
            [this](QPoint) { fonts_->invertInner(QRect(0, 0, 40, 42)); });
    connect(fonts_, &PictureBox::released, this, [this](QPoint) { fonts_->repaintPicture(); });
    connect(fonts_, &PictureBox::clicked, this, &SetupWindow::pickFont);
    connect(strip_, &PictureBox::pressed, this,
            [this](QPoint twips) { navigator_.pressStrip(FramedPictureBox::innerTwips(twips)); });
    connect(strip_, &PictureBox::released, this, [this](QPoint) { navigator_.releaseStrip(); });
    for (const Command& c : Commands)
        connect(findChild<QPushButton*>(QLatin1String(c.name), Qt::FindDirectChildrenOnly),
                &QPushButton::clicked, this, c.action);
    connectShortcuts();
}

// Keyboard access to the strip and the file commands, on keys the text box does not use
// for editing.
void SetupWindow::connectShortcuts() {
    const struct {
        QKeySequence keys;
        StripButton button;
    } moves[] = {
        {QKeySequence(Qt::ALT | Qt::Key_Home), FirstButton},
        {QKeySequence(Qt::ALT | Qt::Key_PageUp), PreviousButton},
        {QKeySequence(Qt::ALT | Qt::Key_PageDown), NextButton},
        {QKeySequence(Qt::ALT | Qt::Key_End), LastButton},
    };
    for (const auto& m : moves) {
        const StripButton button = m.button;
        connect(new QShortcut(m.keys, this), &QShortcut::activated, this,
                [this, button] { navigator_.act(button); });
    }
    const struct {
        QKeySequence keys;
        void (SetupWindow::*action)();
    } commands[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), &SetupWindow::newScript},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &SetupWindow::saveScript},
        {QKeySequence(Qt::CTRL | Qt::Key_O), &SetupWindow::loadScript},
        {QKeySequence(Qt::CTRL | Qt::Key_E), &SetupWindow::exportVideo},
    };
    for (const auto& c : commands)
        connect(new QShortcut(c.keys, this), &QShortcut::activated, this, c.action);
    // F5 presents, as in presentation programs.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            [this] { emit presentRequested(0); });
}

void SetupWindow::fillContextMenu(QMenu& menu) {
    addPresentActions(menu);
    QAction* exportAction =
        menu.addAction(tr("Export Video\u2026"), this, &SetupWindow::exportVideo);
    exportAction->setObjectName(QStringLiteral("exportVideo"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
}

void SetupWindow::addPresentActions(QMenu& menu) {
    const QString present = tr("Present Full Screen");
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        QAction* action = menu.addAction(present, this, [this] { emit presentRequested(0); });
        action->setShortcut(QKeySequence(Qt::Key_F5));
        return;
    }
    QMenu* sub = menu.addMenu(present);
    sub->setObjectName(QStringLiteral("presentScreens"));
    QScreen* chosen = ChosenDisplayScreen(screen(), 0).value();
    for (int i = 0; i < screens.size(); ++i) {
        QScreen* s = screens.at(i);
        const int number = i + 1;
        QAction* action = sub->addAction(ScreenLabel(ScreenEntry{s->name(), s->geometry()}), this,
                                         [this, number] { emit presentRequested(number); });
        if (s == chosen)
            action->setShortcut(QKeySequence(Qt::Key_F5));
    }
}

void SetupWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    fillContextMenu(menu);
    menu.exec(e->globalPos());
}

AlignmentButton* SetupWindow::alignmentButton(int index) const {
    return index >= 0 && index < 3 ? justify_[index] : nullptr;
}

QString SetupWindow::currentFileCaption() const {
    return currentFile_->text();
}

void SetupWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawFrame3D(painter, title_->geometry(), FrameStyle::Raised, 2, FrameOutline::Black);
    DrawFrame3D(painter, text_->geometry(), FrameStyle::Raised, 2, FrameOutline::None);
    QPen pen{QColor(vga::DarkGrey)};
    pen.setWidth(setup::Line1WidthPx);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPoint(Px(setup::Line1From.x()), Px(setup::Line1From.y())),
                     QPoint(Px(setup::Line1To.x()), Px(setup::Line1To.y())));
}

void SetupWindow::closeEvent(QCloseEvent* e) {
    // A close from the window system ends the program as Exit does.
    e->accept();
    exitProgram();
}

void SetupWindow::exitProgram() {
    if (exiting_)
        return;
    exiting_ = true;
    emit exitRequested();
}

// ---- what the navigator shows

void SetupWindow::showTitle(const QString& caption) {
    title_->setText(caption);
}

QString SetupWindow::typedText() const {
    return ToScriptText(text_->text());
}

void SetupWindow::showText(const QString& scriptText, int area, const TextLook& look) {
    text_->showAreaText(area, FromScriptText(scriptText), ScriptFont(look));
}

void SetupWindow::forgetAreaTexts() {
    text_->forgetAreas();
}

void SetupWindow::showLook(const TextLook& look) {
    text_->setFont(ScriptFont(look));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, ScriptColour(look.Colour));
    text_->setPalette(pal);
}

void SetupWindow::showAlignmentState(int button, AlignmentState state) {
    if (AlignmentButton* b = alignmentButton(button))
        b->setState(state);
}

void SetupWindow::invertStrip(const QRect& pixels) {
    strip_->invertInner(pixels);
}

void SetupWindow::repaintStrip() {
    strip_->repaintPicture();
}

// ---- commands

void SetupWindow::pickFont() {
    FontSetupDialog dialog(this);
    dialog.setValues(navigator_.fontPresets());
    // Cancel keeps every value of the area and the text box as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    navigator_.applyFont(dialog.values());
}

void SetupWindow::newScript() {
    QMessageBox question(QMessageBox::Question, MessageTitle, tr(NewQuestion),
                         QMessageBox::Yes | QMessageBox::No, this);
    if (question.exec() != QMessageBox::Yes)
        return;
    navigator_.newScript();
    currentFile_->setText(tr("New"));
    scriptFile_.clear();
}

QString SetupWindow::askForFile(bool save) {
    // A start folder that is not there (an account without ~/Documents) would be put in
    // the name box as a file name, and Enter would save a script under the folder's name:
    // the dialog starts in the nearest folder that is there instead.
    QString start = folder_.startFolder();
    while (!QFileInfo(start).isDir()) {
        const QString up = QFileInfo(start).absolutePath();
        if (up == start)
            break;
        start = up;
    }
    QFileDialog dialog(this, save ? tr("Save Script File") : tr("Load Script File"), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Load takes any name too: a missing file is reported by the reader, by name.
    dialog.setFileMode(QFileDialog::AnyFile);
    SetFileFilters(dialog, tr("All Files (*.*)|*.*|rvs Files (*.rvs)|*.rvs"), 2);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

namespace {
// The reader's and writer's words, as the second sentence of a message.
QString AsSentence(const QString& words) {
    if (words.isEmpty())
        return words;
    QString sentence = words.at(0).toUpper() + words.mid(1);
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return sentence;
}
} // namespace

void SetupWindow::showFailure(const QString& text) {
    QMessageBox box(QMessageBox::Warning, MessageTitle, text, QMessageBox::Ok, this);
    // The text holds a file name and what the file holds: shown as written, never as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetupWindow::saveScript() {
    const QString path = askForFile(true);
    if (path.isEmpty())
        return;
    // Written under the name the dialog showed, the script would replace another file.
    if (const QString held = NameQtCannotHold(path); !held.isEmpty()) {
        showFailure(
            tr("The script could not be saved.\n\n%1: the name is not valid UTF-8.").arg(held));
        return;
    }
    saveScriptFile(path);
}

void SetupWindow::saveScriptFile(const QString& path) {
    if (const Result saved = SaveScript(path, script_); !saved) {
        showFailure(tr("The script could not be saved to %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), AsSentence(saved.error())));
        return;
    }
    currentFile_->setText(QDir::toNativeSeparators(path));
    scriptFile_ = path;
    folder_.rememberScript(path);
}

void SetupWindow::exportVideo() {
    ExportDialog dialog(script_, folder_, this);
    dialog.setScriptFile(scriptFile_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ExportSettings settings = dialog.settings();
    if (const Result exported = ExportWithProgress(this, script_, settings); exported.failed())
        showFailure(
            tr("The roll could not be exported to %1.\n\n%2")
                .arg(QDir::toNativeSeparators(settings.output), AsSentence(exported.error())));
}

void SetupWindow::loadScript() {
    const QString path = askForFile(false);
    if (path.isEmpty())
        return;
    // Read by the name the dialog showed, the script would come from another file or none.
    if (const QString held = NameQtCannotHold(path); !held.isEmpty()) {
        showFailure(
            tr("The script could not be loaded.\n\n%1: the name is not valid UTF-8.").arg(held));
        return;
    }
    loadScriptFile(path);
}

void SetupWindow::loadScriptFile(const QString& name) {
    // The file's full name, as a Load from the dialog shows it, also for a relative name
    // from the command line.
    const QString path = name.isEmpty() ? name : QDir::current().absoluteFilePath(name);
    if (const Result loaded = LoadScript(path, script_); !loaded) {
        showFailure(tr("The script could not be loaded from %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), AsSentence(loaded.error())));
        return;
    }
    currentFile_->setText(QDir::toNativeSeparators(path));
    scriptFile_ = path;
    folder_.rememberScript(path);
    navigator_.showLoadedScript();
    // The other areas' texts are made ahead while the editor is idle, so that the first move
    // to each costs what moving back to it does.
    for (int n = 2; n <= script_.AreaCount; ++n)
        if (const ScriptArea& area = script_.area(n); !area.Text.isEmpty())
            text_->prepareArea(n, FromScriptText(area.Text),
                               ScriptFont(navigator_.lookAfterMove(n)));
}

} // namespace rollvane
