/*
 * Shows the help index and switches between it and one topic window at a time. Releasing the mouse
 * after pressing a label, or activating its accessible link, leads to showTopic(), which hides the
 * index and opens the topic; the topic's backToIndex signal leads to topicClosed(), which brings
 * the index back. Exit Help and closing the window both end in requestExit(), which emits exitHelp
 * once. These paths share `topic_` and `exitRequested_`.
 */
#include "help/helpstartwindow.h"

#include "help/helplayout.h"
#include "help/helptopicwindow.h"
#include "platform/accessibility.h"
#include "platform/platform.h"
#include "platform/procedures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace rollvane {

namespace H = helplayout;

namespace {
void SetTextColour(QLabel* label, QRgb colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(colour));
    pal.setColor(QPalette::Window, QColor(vga::LightGrey));
    label->setPalette(pal);
}
} // namespace

HelpStartWindow::HelpStartWindow(WindowGrabber grabber, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , grabber_(std::move(grabber)) {
    setObjectName(QStringLiteral("Help_Start"));
    setWindowTitle(tr("Rollvane Help"));
    setWindowIcon(ProgramIcon());
    setFixedSize(PxSize(H::IndexWidth, H::IndexHeight));
    setFont(SansSerifFont());
    SetDialogBackground(this);

    title_ = new QLabel(QStringLiteral("WELCOME TO ROLLVANE HELP"), this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setGeometry(H::IndexTitle.toPixels());
    title_->setFont(SansSerifFont(18));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(title_, vga::Blue);

    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("Label6"));
    prompt_->setGeometry(H::IndexPrompt.toPixels());
    prompt_->setFont(SansSerifFont(9.75));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt_->setWordWrap(true);
    SetTextColour(prompt_, vga::Black);

    for (const H::Topic& t : H::Topics) {
        auto* label = new QLabel(this);
        // A link to its topic for a screen reader, pressed as a click on it opens it.
        MakeAccessibleButton(label, QAccessible::Link, [this, topic = t.topic] {
            colourLabels();
            showTopic(topic);
        });
        label->setText(QCoreApplication::translate("rollvane::HelpLayout", t.labelCaption));
        label->setObjectName(QStringLiteral("Label2"));
        // The event filter reads this number back to learn which topic was clicked, and it
        // recognises topic labels by the name Label2, so neither can change here alone.
        label->setProperty("index", int(t.topic));
        label->setGeometry(
            TwipsRect{H::TopicLabelLeft, t.labelTop, H::TopicLabelWidth, H::TopicLabelHeight}
                .toPixels());
        label->setFont(SansSerifFont(13.5));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        labels_[int(t.topic)] = label;
    }

    exitButton_ = new QPushButton(tr("Exit Help"), this);
    exitButton_->setObjectName(QStringLiteral("Command1"));
    exitButton_->setGeometry(H::IndexExit.toPixels());
    exitButton_->setAutoDefault(false);
    connect(exitButton_, &QPushButton::clicked, this, &HelpStartWindow::requestExit);

    // The load step proper.
    CenterWindow(this);
    MakeTopmost(this);
    prompt_->setText(tr("Click on any of the following help topics for further information."));
    colourLabels();
}

HelpStartWindow::~HelpStartWindow() {
    // An open topic goes with the help.
    if (topic_) {
        // The topic was not given this window as its parent, so it has to be deleted here.
        // Disconnecting first keeps a backToIndex sent during the deletion from calling
        // topicClosed() on an index that is itself being destroyed.
        topic_->disconnect(this);
        delete topic_.data();
    }
}

QWidget* HelpStartWindow::openTopic() const {
    return topic_.data();
}

void HelpStartWindow::colourLabels() {
    for (QLabel* label : labels_)
        SetTextColour(label, vga::DarkGreen);
}

bool HelpStartWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || label->objectName() != QStringLiteral("Label2"))
        return QWidget::eventFilter(watched, event);
    // Returning true keeps the event from the label itself. The second press of a quick pair
    // arrives as a double-click, so both kinds give the pressed colour. Which mouse button was
    // used is not checked.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        SetTextColour(label, vga::Blue);
        return true;
    case QEvent::MouseButtonRelease: {
        // The release belongs to the label that was pressed, wherever the pointer is.
        const auto topic = HelpTopic(label->property("index").toInt());
        colourLabels();
        showTopic(topic);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void HelpStartWindow::showTopic(HelpTopic topic) {
    if (topic_)
        return;
    // Taken before hiding, so that topicClosed() can restore it. hide() sends no close event, so
    // opening a topic does not count as leaving the help.
    hiddenAt_ = pos();
    hide();
    topic_ = new HelpTopicWindow(topic, grabber_);
    connect(topic_, &HelpTopicWindow::backToIndex, this, &HelpStartWindow::topicClosed);
    topic_->show();
}

void HelpStartWindow::topicClosed() {
    // This drops the pointer without deleting the window; from here on showTopic() accepts a topic
    // again.
    topic_ = nullptr;
    if (exitRequested_)
        return;
    // The index comes back where it was hidden.
    move(hiddenAt_);
    show();
    raise();
    activateWindow();
}

void HelpStartWindow::requestExit() {
    if (exitRequested_)
        return;
    // Set before the signal because a receiver may close this window at once: closeEvent() then
    // calls requestExit() again, and the check above stops a second exitHelp. Nothing sets it back
    // to false.
    exitRequested_ = true;
    emit exitHelp();
}

void HelpStartWindow::closeEvent(QCloseEvent* event) {
    // Closing the index from the window system leaves the help, as Exit Help does.
    event->accept();
    requestExit();
}

} // namespace rollvane
