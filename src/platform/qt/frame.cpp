/*
 * Makes a group box in the parent's child area and offers the box itself as an area.
 */
#include <QGroupBox>

#include "platform/controls.h"
#include "platform/qt/widget_handle.h"

namespace platform {

Frame::Frame(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(new QGroupBox(parent.ChildArea().childArea)), visible) {
    area_ = detail::AreaOf(Widget().As<QWidget>());
}

}  // namespace platform
