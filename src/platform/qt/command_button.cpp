/*
 * Provides a push button whose mouse and keyboard presses all arrive as the toolkit's clicked
 * signal. The signal runs Click through RunHandler, under a task text that holds the caption, and
 * Click calls OnClick.
 */
#include <QKeyEvent>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/keyboard_order.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

// Return and keypad Enter press the button that has the focus, as Space does.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // Keypad Enter carries the keypad modifier, which is therefore ignored; with Ctrl, Shift or
    // another modifier the key is left to the base class.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QPushButton::keyPressEvent(event);
            return;
        }
        // Accepted for repeats too, so that a held key does not travel on to the parent.
        event->accept();
        if (!event->isAutoRepeat()) {  // a held key presses once
            click();
        }
    }
};

}  // namespace

CommandButton::CommandButton(Container& parent, Rect place, const std::string& caption,
                             bool visible)
    : Control(place, detail::Owning(new PushButton(parent.ChildArea().childArea)), visible) {
    auto* button = Widget().As<QPushButton>();
    button->setAutoDefault(false);
    // The caption is read at each click, so the task text follows later changes.
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        RunHandler(Shown(platform_texts::kCaptionTask, {Caption()}), [this] { Click(); });
    });
    SetCaption(caption);
}

void CommandButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    qt::SetButtonCaption(*Widget().As<QPushButton>(), qt::ToShown(caption));
}

void CommandButton::Click() {
    // Checked here as well because a direct call does not pass through the widget, which ignores
    // clicks while disabled.
    if (Enabled() && OnClick) {
        OnClick();
    }
}

}  // namespace platform
