/*
 * Supplies Qt with accessible interfaces for widgets used as buttons, for picture boxes with the
 * buttons drawn in them, and for the program's own windows. When Qt needs an interface it calls
 * factory(), which looks first in the table filled by MakeAccessibleButton, then at the widget's
 * type. A press from assistive technology is queued through later() and then runs the stored
 * callback or clicks at a point in the picture box. Drawn buttons have no QObject, so the box's
 * interface creates theirs on demand, registers them with Qt and deletes them with itself.
 */
#include "platform/accessibility.h"

#include "platform/picturebox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace rollvane {

namespace {

// What MakeAccessibleButton records for a widget. An empty checked function marks a control that
// cannot be checked.
struct ButtonSetting {
    QAccessible::Role role;
    std::function<void()> press;
    std::function<bool()> checked;
};

// The table is created at the first call, so it does not depend on the order in which static
// objects are set up. Its keys are plain addresses: an entry has to go when its widget does, or a
// new object at the same address would be taken for a button.
QHash<const QObject*, ButtonSetting>& buttonSettings() {
    static QHash<const QObject*, ButtonSetting> settings;
    return settings;
}

// The action runs after the call from assistive technology has returned: a click may open
// a modal dialog, and the screen reader must not wait for it to close.
void later(QObject* context, std::function<void()> action) {
    // The zero timer fires from the event loop. If context is destroyed before that, Qt drops the
    // action, so an action may use a plain pointer to its own context.
    QTimer::singleShot(0, context, std::move(action));
}

// A control made a button (or a radio button, a link) for the reader.
class ButtonAccessible : public QAccessibleWidget {
public:
    // The callbacks are copied, so the interface does not depend on the entry staying in the
    // table. A later change to the entry does not reach an interface that already exists.
    ButtonAccessible(QWidget* widget, const ButtonSetting& setting)
        : QAccessibleWidget(widget, setting.role)
        , press_(setting.press)
        , checked_(setting.checked) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Unnamed, a label that acts as a button is read by its words.
        if (t == QAccessible::Name && text.isEmpty())
            text = widget()->property("text").toString();
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // checked_ is asked at each query, so the reported state follows the control. The test is
        // needed because calling an empty std::function throws.
        if (checked_) {
            s.checkable = true;
            s.checked = checked_();
        }
        return s;
    }
    QStringList actionNames() const override {
        // Press comes first, followed by the actions Qt offers for the widget itself; doAction
        // passes those on to the base class.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction())
            return QAccessibleWidget::doAction(action);
        later(widget(), press_);
    }

private:
    std::function<void()> press_;
    std::function<bool()> checked_;
};

class PictureBoxAccessible;

// One button drawn in a picture box: it has no widget of its own.
class PicturePartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A part is known by its box and its position in accessibleParts(), and its data is read
    // afresh at each query. If the list becomes shorter than the index, or the box is destroyed
    // and the QPointer turns null, isValid() is false and the queries below answer with empty
    // values.
    PicturePartAccessible(PictureBox* box, int index)
        : box_(box)
        , index_(index) {}

    bool isValid() const override { return box_ && index_ < box_->accessibleParts().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return box_ ? QAccessible::queryAccessibleInterface(box_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const AccessiblePart& part = box_->accessibleParts().at(index_);
        switch (t) {
        case QAccessible::Name:
            return part.name;
        case QAccessible::Description:
            return part.description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = box_->accessibleParts().at(index_).pixels;
        // Assistive technology expects screen coordinates, while pixels is relative to the box.
        // For a box at (100, 200) on the screen, a part at (10, 5) is reported at (110, 205) with
        // its size unchanged.
        return QRect(box_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return isValid() ? box_->accessibleParts().at(index_).role : QAccessible::NoRole;
    }
    // A part has no visibility or enabled state of its own and takes both from the box. Once the
    // box is gone it counts as invisible.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!box_ || !box_->isVisible()) {
            s.invisible = true;
            s.offscreen = true;
        }
        if (box_ && !box_->isEnabled())
            s.disabled = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the caller gets a void pointer and turns it back into the action
        // interface, which is the second base and does not start at the same address as the
        // object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction() || !isValid())
            return;
        // The action captures the box and the point, not this interface, which may be gone when
        // the action runs. The centre is fixed now, so a change of the parts in between does not
        // move the click. QRect rounds it down: a part at (10, 5) of 20 by 20 pixels is clicked at
        // (19, 14).
        PictureBox* box = box_;
        const QPoint centre = box->accessibleParts().at(index_).pixels.center();
        later(box, [box, centre] { box->clickAt(centre); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<PictureBox> box_;
    int index_;
};

// A picture box: one button, or a group of the buttons drawn in it.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, QAccessible::Button) {}
    // Registering a part handed it over to Qt's cache, so it is removed through its id, which also
    // deletes the object.
    ~PictureBoxAccessible() override {
        for (const QAccessible::Id id : std::as_const(partIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The parts may be given after the interface was made (naming the box makes it).
    QAccessible::Role role() const override {
        // Worked out at each query and not fixed in the constructor, so the role changes from
        // button to group as soon as the box has parts.
        return childCount() > 0 ? QAccessible::Grouping : QAccessible::Button;
    }
    int childCount() const override { return box()->accessibleParts().size(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Creates the missing interfaces up to index, so that position i in partIds_ stands for
        // part i: a first call for child 2 makes parts 0, 1 and 2. Later calls return the same
        // objects. The list is mutable because Qt asks for children through a const method.
        while (partIds_.size() <= index) {
            auto* part = new PicturePartAccessible(box(), int(partIds_.size()));
            partIds_.append(QAccessible::registerAccessibleInterface(part));
        }
        return QAccessible::accessibleInterface(partIds_.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares only with interfaces already made, which is enough because a part's interface
        // is first created in child().
        for (int i = 0; i < partIds_.size(); ++i) {
            if (QAccessible::accessibleInterface(partIds_.at(i)) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            // The point and rect() are both in screen coordinates. Where parts overlap, the first
            // in the list wins.
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QStringList actionNames() const override {
        if (childCount() > 0)
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A box with parts takes no press itself, in line with actionNames(); the parts are
        // pressed instead. A box without parts is clicked at its middle.
        if (action != pressAction() || childCount() > 0)
            return QAccessibleWidget::doAction(action);
        PictureBox* b = box();
        later(b, [b] { b->clickAt(b->rect().center()); });
    }

private:
    // The cast holds because the constructor accepts nothing but a PictureBox.
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
    mutable QList<QAccessible::Id> partIds_;
};

// A null result means that this factory has no answer, and Qt goes on with its own interfaces.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked once for each class from the most derived up: answer at the first.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // The table comes before the type checks, so a picture box or a window registered as a button
    // gets the role and action it was registered with.
    if (auto it = buttonSettings().constFind(object); it != buttonSettings().constEnd())
        return new ButtonAccessible(widget, *it);
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    // The program's own windows are plain widgets, which Qt presents as mere panes: a
    // screen reader announces a window by its role.
    if (widget->isWindow() && className.startsWith(QLatin1String("rollvane::")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // The initialiser of a static local runs once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void MakeAccessibleButton(QWidget* widget, QAccessible::Role role, std::function<void()> press,
                          std::function<bool()> checked) {
    InstallAccessibleInterfaces();
    // Inserting replaces an earlier entry, so the last call for a widget counts, provided its
    // interface has not been made yet.
    buttonSettings().insert(widget, ButtonSetting{role, std::move(press), std::move(checked)});
    // The widget is already being torn down when destroyed is emitted, so the pointer serves here
    // as a key and is not dereferenced.
    QObject::connect(widget, &QObject::destroyed, [widget] { buttonSettings().remove(widget); });
}

} // namespace rollvane
