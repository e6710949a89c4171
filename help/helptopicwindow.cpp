/*
 * Builds one help page as a fixed-size window: an optional picture, a read-only text box and a
 * Back button, all placed from the topic's entry in the layout table. The constructor does all the
 * work in one pass, and title and picture come before the text box, which takes its accessible
 * name from the title. Back and the title bar's close button both end in closeEvent, which tells
 * the index once that it may return. The window deletes itself on closing, so it must be created
 * with new and not used afterwards.
 */
#include "help/helptopicwindow.h"

#include <QCoreApplication>

#include "core/model/script.h"
#include "help/helplayout.h"
#include "help/windowpictures.h"
#include "platform/platform.h"
#include "platform/procedures.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace rollvane {

namespace H = helplayout;

namespace {

// `box` counts the border and `picture` does not: a 100 by 200 picture needs a 102 by 202 box and
// is drawn at (1, 1). If the image cannot be loaded, the bordered grey box is still returned.
QPixmap AreaColumnPicture(QSize box, QSize picture) {
    // The picture sits in a box one pixel wider on every side, with a black border.
    QPixmap out(box);
    out.fill(QColor(vga::LightGrey));
    QPainter painter(&out);
    painter.setPen(QColor(vga::Black));
    painter.drawRect(out.rect().adjusted(0, 0, -1, -1));
    const QPixmap column = ProgramPicture(QStringLiteral(":/help/areas.png"));
    if (!column.isNull())
        painter.drawPixmap(QRect(QPoint(1, 1), picture), column);
    return out;
}

} // namespace

HelpTopicWindow::HelpTopicWindow(HelpTopic topic, const WindowGrabber& grabber, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , topic_(topic) {
    const H::Topic& t = H::topic(topic);
    setObjectName(QString::fromLatin1(t.windowName));
    // The caption is plain text from the layout table, so it is looked up under that table's
    // translation context and not with this class's tr().
    setWindowTitle(QCoreApplication::translate("rollvane::HelpLayout", t.caption));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(PxSize(t.width, t.height));
    setFont(SansSerifFont());
    SetDialogBackground(this);

    // A topic without a picture leaves picture_ null.
    if (t.pictureKind != H::PictureKind::None) {
        picture_ = new QLabel(this);
        picture_->setObjectName(QString::fromLatin1(t.pictureName));
        picture_->setGeometry(t.picture.toPixels());
        const QSize pictureSize(t.pictureWidthPx, t.pictureHeightPx);
        if (t.pictureKind == H::PictureKind::AreaColumn)
            picture_->setPixmap(AreaColumnPicture(picture_->size(), pictureSize));
        else
            picture_->setPixmap(
                AnnotatedWindowPicture(grabber, QString::fromLatin1(t.pictureOf), pictureSize));
        picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // What the picture shows, for a screen reader.
        static const char* const pictureNames[HelpTopicCount][2] = {
            {QT_TR_NOOP("Areas of a credits roll"),
             QT_TR_NOOP("A column of numbered text areas rolling upward")},
            {QT_TR_NOOP("The Set-Up window"),
             QT_TR_NOOP("The editor's window with its parts named")},
            {QT_TR_NOOP("The Settings window"),
             QT_TR_NOOP("The settings window with its parts named")},
            {QT_TR_NOOP("The player"),
             QT_TR_NOOP("The player's stage and its buttons, with their names")},
            {"", ""}};
        // The rows are indexed by the topic's number, so they must stay in the order of HelpTopic.
        // QT_TR_NOOP only marks the strings; the translation happens here.
        picture_->setAccessibleName(tr(pictureNames[int(topic)][0]));
        picture_->setAccessibleDescription(tr(pictureNames[int(topic)][1]));
    }

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(t.text.toPixels());
    // simplified() trims the title and reduces each run of white space to one space.
    text_->setAccessibleName(windowTitle().simplified());
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(SansSerifFont(9.75));
    QPalette textPal = text_->palette();
    textPal.setColor(QPalette::Base, QColor(vga::LightGrey));
    textPal.setColor(QPalette::Text, QColor(vga::Blue));
    text_->setPalette(textPal);

    backButton_ = new QPushButton(tr("Back"), this);
    backButton_->setObjectName(QStringLiteral("Command1"));
    backButton_->setGeometry(t.back.toPixels());
    backButton_->setAutoDefault(false);
    connect(backButton_, &QPushButton::clicked, this, &QWidget::close);

    // The load step proper.
    CenterWindow(this);
    MakeTopmost(this);
    MakeReadOnly(text_);
    // The text box keeps one line per paragraph line; the empty line between paragraphs
    // is the CR LF pair doubled.
    text_->setPlainText(WithLineBreaks(HelpText(topic), u"\n"));
    text_->moveCursor(QTextCursor::Start);
    text_->verticalScrollBar()->setValue(0);
    // The text box comes first in the tab order, so the button is given the focus explicitly.
    backButton_->setFocus();
}

void HelpTopicWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!closing_) {
        // Set before the signal goes out, so a slot that closes this window again cannot cause a
        // second backToIndex.
        closing_ = true;
        emit backToIndex();
    }
}

} // namespace rollvane
