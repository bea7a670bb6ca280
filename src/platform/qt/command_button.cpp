#include <QPushButton>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

CommandButton::CommandButton(Container& parent, Rect place, const std::string& caption,
                             bool visible)
    : Control(place, detail::Owning(new QPushButton(parent.ChildArea().childArea)), visible) {
    QPushButton* button = Widget().As<QPushButton>();
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { RunHandler('"' + Caption() + '"', [this] { Click(); }); });
    SetCaption(caption);
}

void CommandButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    QPushButton* button = Widget().As<QPushButton>();
    button->setText(qt::ToShown(caption));
    qt::FitCaption(*button);
}

void CommandButton::Click() {
    if (Enabled() && OnClick) {
        OnClick();
    }
}

}  // namespace platform
