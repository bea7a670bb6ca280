#pragma once
// Inside the Qt back half: placing a window by its outer box once the window
// manager has drawn its frame.
//
// Before a window is first mapped its frame is unknown, so any outer size
// taken then is an estimate (the inside alone). The real frame arrives with
// the first move the window manager makes; only then can the outer box be
// centred exactly.

#include <QPointF>
#include <QWidget>

namespace platform::qt {

// Whether the window manager has drawn the window's frame (its outer box is
// larger than the inside). Never true on a platform without frames.
bool IsFramed(const QWidget& window);

// Puts the centre of the window's outer box at centre: at once when the frame
// is known, else as soon as it is. A later call replaces an earlier one that
// has not yet happened.
void CentreOuterBox(QWidget& window, QPointF centre);

// The centre of a window's outer box, as it stands.
QPointF OuterCentre(const QWidget& window);

}  // namespace platform::qt
