#pragma once
// The window flow: which windows exist, which are shown, and how the program ends.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace rollvane {

class WindowFlow : public QObject {
    Q_OBJECT
public:
    explicit WindowFlow(QObject* parent = nullptr);
    ~WindowFlow() override;

    // The start-up: player created hidden, the editor centred, kept above and shown.
    void start();
    // rollvane FILE: loads FILE as the Load command does.
    void openFile(const QString& path);

    QWidget* editor() const { return editor_; }

public slots:
    void exitProgram();

private:
    QPointer<QWidget> editor_;
};

} // namespace rollvane
