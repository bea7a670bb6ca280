/*
 * Describes menus to assistive technology as a tree that holds just the items a menu can show.
 * MenuInterfaceFor is the factory: it gives a QMenu a MenuInterface, and an action that stands in
 * a menu a MenuItemInterface. A menu finds its children through ShownActions, an item with a
 * submenu has that submenu as its one child, and the submenu names the item as its parent. Nothing
 * is cached: each question is answered from the menu and action as they stand.
 */
#include "platform/qt/menu_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace platform::qt {

namespace {

// The menu an item stands in, as this program makes them: an item is a child
// of its menu, and a submenu (whose item is its own) a child of the menu it
// stands in. The items of the menu bar are the toolkit's own.
QMenu* MenuOf(QAction& action) {
    // Also null for an action whose parent is no menu; the factory then makes no interface for it.
    auto* maker = qobject_cast<QMenu*>(action.parent());
    if (maker == nullptr) {
        return nullptr;
    }
    // A submenu's own action is a child of that submenu, so the menu it stands in is one step
    // further up. A menu of the menu bar has no QMenu as parent widget and gives null.
    if (maker->menuAction() != &action) {
        return maker;
    }
    return qobject_cast<QMenu*>(maker->parentWidget());
}

// The items a menu can show: its own, as long as they are visible (a menu
// that shows another's items, such as the menu bar's overflow, lists none).
QList<QAction*> ShownActions(const QMenu& menu) {
    QList<QAction*> shown;
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && MenuOf(*action) == &menu) {
            shown.append(action);
        }
    }
    return shown;
}

// One item of a menu: a command, a switch or a submenu.
class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Both are kept as guarded pointers: a client may still hold this interface after the menu or
    // the action is gone, and isValid then turns false.
    MenuItemInterface(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        // A menu may have no native window before it is first shown.
        return isValid() && menu_->windowHandle() != nullptr ? menu_->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    int childCount() const override { return Submenu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Submenu() != nullptr ? QAccessible::queryAccessibleInterface(Submenu())
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == Submenu() ? 0 : -1;
    }
    // The submenu opens outside the item's own rectangle, so no point within the item belongs to a
    // child.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return QString();
        }
        switch (kind) {
            case QAccessible::Name:
                return QString(action_->text()).remove(QLatin1Char('&'));
            case QAccessible::Accelerator:
                return action_->shortcut().toString(QKeySequence::NativeText);
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        // actionGeometry answers in the menu's coordinates, but a screen rectangle is wanted: an
        // item at (0, 24) in a menu at (100, 50) lies at (100, 74).
        const QRect place = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override {
        if (!isValid()) {
            return QAccessible::MenuItem;
        }
        // Separators are told apart first, before the action is taken for a command or a switch.
        if (action_->isSeparator()) {
            return QAccessible::Separator;
        }
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // An item of a closed menu counts as invisible even when its action is visible.
        state.invisible = !action_->isVisible() || !menu_->isVisible();
        state.disabled = !action_->isEnabled();
        state.focusable = action_->isEnabled();
        state.focused = menu_->isVisible() && menu_->activeAction() == action_.data();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = Submenu() != nullptr;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) {
            // The cast matters: with two base classes the action part has an address of its own,
            // and the caller turns the void pointer straight back into that type.
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid() || !action_->isEnabled() || !action_->isVisible()) {
            return {};
        }
        // One action is offered, depending on whether the item opens a submenu. doAction accepts
        // the same name under the same conditions.
        return {Submenu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        // Tested again, since the item may have been disabled or hidden after its action names
        // were read.
        if (!isValid() || !action_->isEnabled() || !action_->isVisible()) {
            return;
        }
        if (name == pressAction() && Submenu() == nullptr) {
            action_->trigger();
        } else if (name == showMenuAction() && Submenu() != nullptr) {
            // The submenu is opened by way of its item in the parent menu, not popped up by
            // itself.
            menu_->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Null also for an item that is gone or hidden, so callers can use it without testing isValid
    // first.
    QMenu* Submenu() const { return isValid() && action_->isVisible() ? action_->menu() : nullptr; }

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// A popup menu whose items are the ones it can show.
class MenuInterface : public QAccessibleWidget {
  public:
    explicit MenuInterface(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(ShownActions(Menu()).size()); }
    QAccessibleInterface* child(int index) const override {
        // The list is built anew on each call, so an index holds only until an item is added,
        // removed, shown or hidden. With items A, B, C and B hidden, index 1 is C.
        const QList<QAction*> shown = ShownActions(Menu());
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An object that is no action casts to null, which is not in the list and gives -1.
        return child != nullptr ? static_cast<int>(ShownActions(Menu()).indexOf(
                                      qobject_cast<QAction*>(child->object())))
                                : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates: (110, 80) over a menu at (100, 50) is looked up
        // at (10, 30).
        QAction* action = Menu().actionAt(Menu().mapFromGlobal(QPoint(x, y)));
        return action != nullptr && action->isVisible()
                   ? QAccessible::queryAccessibleInterface(action)
                   : nullptr;
    }
    // The item that opens it, in the menu bar or in another menu.
    QAccessibleInterface* parent() const override {
        if (QAction* owner = Menu().menuAction()) {
            // When the factories give no interface for the opening item, the parent falls back to
            // the widget's usual one.
            if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(owner)) {
                return item;
            }
        }
        return QAccessibleWidget::parent();
    }

  private:
    QMenu& Menu() const { return *static_cast<QMenu*>(widget()); }
};

}  // namespace

QAccessibleInterface* MenuInterfaceFor(const QString&, QObject* object) {
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        // The toolkit's accessibility cache takes over the new interface and deletes it.
        return new MenuInterface(menu);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (QMenu* menu = MenuOf(*action)) {
            return new MenuItemInterface(menu, action);
        }
    }
    // Null leaves the object to the toolkit's other factories.
    return nullptr;
}

}  // namespace platform::qt
