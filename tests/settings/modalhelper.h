#pragma once
// Deals with a modal dialog once it appears: the test arms this before the action that
// opens the dialog, since that action only returns when the dialog is closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace rollvane::test {

template <typename Dialog> void WhenModal(std::function<void(Dialog*)> handle, int attempts = 250) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    auto left = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle, left] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            handle(dialog);
        } else if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace rollvane::test
