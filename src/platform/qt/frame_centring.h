#pragma once
// Inside the Qt back half: acting on a window once the window manager has
// drawn its frame.
//
// Before a window is first mapped its frame is unknown, so any outer size
// taken then is an estimate (the inside alone). The real frame arrives with
// the first move the window manager makes; only then can the outer box be
// centred exactly, and only then is the window there to take the focus.

#include <QPointF>
#include <QWidget>
#include <functional>

namespace platform::qt {

// Whether the window manager has drawn the window's frame (its outer box is
// larger than the inside). Never true on a platform without frames.
bool IsFramed(const QWidget& window);

// Runs action at once when the window is framed, else as soon as it is. A
// later call for the same purpose replaces an earlier one still waiting.
void WhenFramed(QWidget& window, const char* purpose, std::function<void()> action);

// Puts the centre of the window's outer box at centre: at once, and again
// with the real frame as soon as it is known.
void CentreOuterBox(QWidget& window, QPointF centre);

// The centre of a window's outer box, as it stands.
QPointF OuterCentre(const QWidget& window);

}  // namespace platform::qt
