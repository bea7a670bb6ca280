#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "platform/controls.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/caption_label.h"
#include "platform/qt/keyboard_order.h"
#include "platform/qt/layout_scale.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

Container::Container() = default;
Container::~Container() = default;

Control::Control(Rect place, std::unique_ptr<detail::WidgetHandle> widget, bool visible)
    : place_(place), visible_(visible), widget_(std::move(widget)) {
    auto* w = widget_->As<QWidget>();
    w->setGeometry(qt::Scaled(place));
    w->setVisible(visible);
    qt::MarkAsControl(*w);
    qt::OnScaleChange(*w, [w, place] {
        w->setGeometry(qt::Scaled(place));
        // The font grew or shrank with the scale: fit the caption anew.
        if (auto* label = qobject_cast<qt::CaptionLabel*>(w)) {
            qt::FitCaption(*label);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            qt::FitCaption(*button);
        }
    });
}

Control::~Control() = default;

void Control::SetVisible(bool visible) {
    ChangeVisible(visible, true);
}

void Control::ChangeVisible(bool visible, bool pushToWidget) {
    if (auto* w = widget_->As<QWidget>();
        pushToWidget && w != nullptr && w->isHidden() == visible) {
        w->setVisible(visible);
    }
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    // A copy: a listener may add listeners (a nested wait).
    const auto listeners = visibilityListeners_;
    for (const auto& listener : listeners) {
        listener(visible);
    }
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (auto* w = widget_->As<QWidget>()) {
        w->setEnabled(enabled);
    }
}

void Control::SetFocus() {
    if (auto* w = widget_->As<QWidget>()) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool Control::HasFocus() const {
    const QWidget* w = widget_->As<QWidget>();
    return w != nullptr && w->window()->focusWidget() == w;
}

void Control::SetAccessibleName(const std::string& name) {
    if (auto* w = widget_->As<QWidget>()) {
        // A label is read by its caption, which a name would hide: the name
        // describes it instead.
        if (qobject_cast<qt::CaptionLabel*>(w) != nullptr) {
            w->setAccessibleDescription(qt::ToShown(name));
            return;
        }
        w->setAccessibleName(qt::ToShown(name));
        // On Linux, Qt gives a drop-down list its current text as its name;
        // the description then carries the title.
        if (qobject_cast<QComboBox*>(w) != nullptr) {
            w->setAccessibleDescription(qt::ToShown(name));
        }
    }
}

std::string Control::AccessibleName() const {
    const QWidget* w = widget_->As<QWidget>();
    return w != nullptr ? qt::FromShown(w->accessibleName()) : std::string();
}

void Control::AddVisibilityListener(std::function<void(bool)> listener) {
    visibilityListeners_.push_back(std::move(listener));
}

}  // namespace platform
