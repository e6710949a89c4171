#pragma once
// A help topic: its picture, its read-only text and a Back button.

#include "help/helptexts.h"
#include "help/windowpictures.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rollvane {

class HelpTopicWindow : public QWidget {
    Q_OBJECT
public:
    // The load step: placement, read-only text built from the topic's paragraphs.
    // A picture of one of the program's windows comes from `grabber`.
    HelpTopicWindow(HelpTopic topic, const WindowGrabber& grabber, QWidget* parent = nullptr);

    HelpTopic topic() const { return topic_; }
    QPlainTextEdit* textBox() const { return text_; }

signals:
    // The window is closing (Back, or the window system's close): the index comes back.
    void backToIndex();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HelpTopic topic_;
    QLabel* picture_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* backButton_ = nullptr;
    bool closing_ = false;
};

} // namespace rollvane
