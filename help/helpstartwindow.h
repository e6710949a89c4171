#pragma once
// The help index: five topic labels and Exit Help. It opens and closes the topics itself.

#include "help/helptexts.h"
#include "help/windowpictures.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace rollvane {

class HelpTopicWindow;

class HelpStartWindow : public QWidget {
    Q_OBJECT
public:
    // The load step: placement, the prompt and the topic labels' colours. The topics'
    // pictures of the program's windows come from `grabber`.
    explicit HelpStartWindow(WindowGrabber grabber = {}, QWidget* parent = nullptr);
    ~HelpStartWindow() override;

    // The topic window now open, if any.
    QWidget* openTopic() const;
    // The index label of a topic (the label array element of that number).
    QLabel* topicLabel(HelpTopic topic) const { return labels_[int(topic)]; }

    // Hides the index and opens the topic, as releasing its label does.
    void showTopic(HelpTopic topic);

signals:
    // Exit Help was chosen: the flow closes the index and shows the editor.
    void exitHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void colourLabels();
    void topicClosed();
    void requestExit();

    QLabel* title_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* labels_[HelpTopicCount] = {};
    QPushButton* exitButton_ = nullptr;
    QPointer<HelpTopicWindow> topic_;
    QPoint hiddenAt_;
    WindowGrabber grabber_;
    bool exitRequested_ = false;
};

} // namespace rollvane
