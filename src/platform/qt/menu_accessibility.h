#pragma once
// Inside the Qt back half: how assistive technology reads the menus.
//
// A switch (an item that carries a check mark, or the place of one) is read
// as a check box, checked or not, from the moment the window is made: the
// toolkit's own bridge does not tell a screen reader that an item can be
// checked. A hidden item (the never-shown submenu) is left out of its menu.

class QAccessibleInterface;
class QObject;
class QString;

namespace platform::qt {

// The interface for a menu or one of its items, or null for anything else.
QAccessibleInterface* MenuInterfaceFor(const QString& className, QObject* object);

}  // namespace platform::qt
