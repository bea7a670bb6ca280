#include <QLabel>

#include "platform/controls.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

Qt::Alignment ToQt(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QLabel* NewLabel(Container& parent, Alignment alignment) {
    auto* label = new QLabel(parent.ChildArea().childArea);
    label->setTextFormat(Qt::PlainText);  // a caption is never markup
    label->setWordWrap(true);
    label->setAlignment(ToQt(alignment));
    // Drawn on its container's surface, under the controls beside it that it
    // touches (a title one pixel into the border of its list).
    label->lower();
    // Opaque: it covers a picture (a picture box is the one container that is
    // a QLabel). On a plain surface the surface itself shows (a frame draws its
    // own panel), which looks the same as opaque would.
    label->setAutoFillBackground(qobject_cast<QLabel*>(label->parentWidget()) != nullptr);
    return label;
}

}  // namespace

Label::Label(Container& parent, Rect place, const std::string& caption, Alignment alignment,
             bool visible)
    : Control(place, detail::Owning(NewLabel(parent, alignment)), visible) {
    SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    QLabel* label = Widget().As<QLabel>();
    label->setText(qt::ToShown(caption));
    qt::FitCaption(*label);
}

void Label::SetTransparent(bool transparent) {
    Widget().As<QLabel>()->setAutoFillBackground(!transparent);
}

}  // namespace platform
