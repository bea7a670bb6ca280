#pragma once
// Inside the Qt back half: how the keyboard moves through a window's
// controls. Tab follows the screen, top to bottom and then left to right, and
// every command button gets an Alt+letter of its own.

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace platform::qt {

// Marks a widget as a platform control (not a part inside one).
void MarkAsControl(QWidget& widget);

// Orders Tab through the window's controls by their place on screen.
void OrderTabsByPlace(QWidget& window);

// Shows caption on the button with a mnemonic chosen by the window.
void SetButtonCaption(QPushButton& button, const QString& caption);

// Gives each command button of the window, taken in their order on screen, the
// first letter or digit of its caption that neither the menu bar nor an earlier
// button already uses for Alt. The captions themselves stay as set.
void AssignButtonMnemonics(QWidget& window);

}  // namespace platform::qt
