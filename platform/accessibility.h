#pragma once
// What assistive technology (a screen reader, through AT-SPI) sees of the controls that
// are drawn as pictures: each button drawn in a picture is an accessible child with its
// own name, role and a Press action that does what a click on it does, so that a screen
// reader can operate the program without the pointer.

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace rollvane {

// One button drawn in a picture box.
struct AccessiblePart {
    QString name;
    QString description;
    QRect pixels; // in the picture box; a press acts at its centre
    QAccessible::Role role = QAccessible::Button;
};

// Makes `widget` a button for assistive technology: its role, and a Press action that
// runs `press` (what a click does). `checked` tells whether a check-like control is on
// (empty: not checkable). Call before the widget is named: naming it makes its interface.
void MakeAccessibleButton(QWidget* widget, QAccessible::Role role, std::function<void()> press,
                          std::function<bool()> checked = {});

// Installs the interfaces above with Qt's accessibility; picture boxes do it themselves.
void InstallAccessibleInterfaces();

} // namespace rollvane
