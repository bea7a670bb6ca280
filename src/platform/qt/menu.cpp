/*
 * Builds menus and their items on the toolkit's menus and actions: in a window's menu bar, inside
 * another menu, or as the context menu of a control. A helper for each kind makes the QMenu, and
 * the matching constructor keeps a handle to it. A chosen item goes from the action's signal
 * through RunHandler to Click, which calls OnClick. The visible, enabled and checked states are
 * stored beside the action and passed on to it.
 */
#include <QAbstractScrollArea>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/top_level_window.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"

namespace platform {

namespace {

QMenu& MenuOf(const Menu& menu) {
    return *menu.Handle().As<QMenu>();
}

QMenu* NewMenuInBar(Window& window, const std::string& caption) {
    auto* top = window.ChildArea().As<qt::TopLevelWindow>();
    // The menu bar does not take ownership of a menu added to it, so the window is made its
    // parent.
    auto* menu = new QMenu(qt::ToShown(caption), top);
    top->menuBar()->addMenu(menu);
    return menu;
}

QMenu* NewSubmenu(Menu& parent, const std::string& caption) {
    QMenu& parentMenu = MenuOf(parent);
    // The parent menu as parent is also how menu_accessibility.cpp finds the menu a submenu stands
    // in.
    auto* menu = new QMenu(qt::ToShown(caption), &parentMenu);
    parentMenu.addMenu(menu);
    return menu;
}

// A menu that opens over the widget when the user asks for its context menu.
// An item view asks in the coordinates of its viewport.
QMenu* NewContextMenu(Control& control) {
    auto* widget = control.Widget().As<QWidget>();
    auto* menu = new QMenu(widget);
    // Without this policy the widget does not emit the signal connected below.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](QPoint at) {
        const auto* scrolled = qobject_cast<QAbstractScrollArea*>(widget);
        const QWidget* area = scrolled != nullptr ? scrolled->viewport() : widget;
        menu->popup(area->mapToGlobal(at));
    });
    return menu;
}

}  // namespace

Menu::Menu(Control& control) : menu_(detail::Owning(NewContextMenu(control))) {}

Menu::Menu(Window& window, const std::string& caption)
    : caption_(caption), menu_(detail::Owning(NewMenuInBar(window, caption))) {}

Menu::Menu(Menu& parent, const std::string& caption)
    : caption_(caption), menu_(detail::Owning(NewSubmenu(parent, caption))) {}

Menu::~Menu() = default;

std::string Menu::Caption() const {
    return qt::WithoutMnemonic(caption_);
}

void Menu::SetVisible(bool visible) {
    visible_ = visible;
    // Goes through the menu's action, the entry that opens it: showing or hiding the QMenu itself
    // would open or close the popup.
    MenuOf(*this).menuAction()->setVisible(visible);
}

void Menu::SetEnabled(bool enabled) {
    enabled_ = enabled;
    MenuOf(*this).menuAction()->setEnabled(enabled);
}

MenuItem::MenuItem(Menu& menu, const std::string& caption, const std::string& shortcut)
    : caption_(caption) {
    QMenu& parent = MenuOf(menu);
    auto* action = new QAction(qt::ToShown(caption), &parent);
    if (!shortcut.empty()) {
        // Read as portable text, so a shortcut such as "Ctrl+O" means the same in every language
        // of the desktop.
        action->setShortcut(QKeySequence(qt::ToShown(shortcut), QKeySequence::PortableText));
    }
    parent.addAction(action);
    action_ = detail::Owning(action);
    // The handler holds this, so the MenuItem must stay at its address for as long as the action
    // can be triggered.
    QObject::connect(action, &QAction::triggered, action, [this, action] {
        // A checkable action has just toggled itself; the mark is the model's.
        action->setChecked(checked_);
        RunHandler(Shown(platform_texts::kCaptionTask, {Caption()}), [this] { Click(); });
    });
}

MenuItem::~MenuItem() = default;

std::string MenuItem::Caption() const {
    return qt::WithoutMnemonic(caption_);
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    auto* action = action_->As<QAction>();
    // An action shows a mark only when it is checkable, so even SetChecked(false) turns the item
    // into a switch.
    action->setCheckable(true);
    action->setChecked(checked);
}

void MenuItem::SetCheckable() {
    action_->As<QAction>()->setCheckable(true);
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    action_->As<QAction>()->setEnabled(enabled);
}

void MenuItem::SetVisible(bool visible) {
    visible_ = visible;
    action_->As<QAction>()->setVisible(visible);
}

void MenuItem::Click() {
    // Tested here as well as by the action, so that a Click made by the program on a disabled item
    // does nothing.
    if (enabled_ && OnClick) {
        OnClick();
    }
}

}  // namespace platform
