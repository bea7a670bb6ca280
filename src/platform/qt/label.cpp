#include <QLabel>
#include <QPalette>

#include "platform/controls.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/caption_label.h"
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

// A picture keeps its colours in every colour scheme, so a label drawn on one
// keeps dark text on a light ground too, or a dark scheme would write light
// text on the light picture.
void KeepPictureColours(QLabel& label) {
    QPalette palette = label.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    palette.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
    label.setPalette(palette);
}

QLabel* NewLabel(Container& parent, Alignment alignment) {
    auto* label = new qt::CaptionLabel(parent.ChildArea().childArea);
    label->setWordWrap(true);
    label->setAlignment(ToQt(alignment));
    // Drawn on its container's surface, under the controls beside it that it
    // touches (a title one pixel into the border of its list).
    label->lower();
    // Opaque: it covers a picture (a picture box is the one container that is
    // a plain QLabel). On a plain surface the surface itself shows (a frame
    // draws its own panel), which looks the same as opaque would.
    const QWidget* surface = label->parentWidget();
    const bool onPicture = qobject_cast<const QLabel*>(surface) != nullptr &&
                           qobject_cast<const qt::CaptionLabel*>(surface) == nullptr;
    label->setAutoFillBackground(onPicture);
    if (onPicture) {
        KeepPictureColours(*label);
    }
    return label;
}

}  // namespace

Label::Label(Container& parent, Rect place, const std::string& caption, Alignment alignment,
             bool visible)
    : Control(place, detail::Owning(NewLabel(parent, alignment)), visible) {
    ShowCaption(caption);
    AddVisibilityListener([this](bool shown) {
        if (shown) {
            Widget().As<qt::CaptionLabel>()->SetBlanked(false);
        }
    });
}

void Label::SetVisibleUnannounced(bool visible) {
    auto* label = Widget().As<qt::CaptionLabel>();
    if (label->isHidden()) {
        SetVisible(visible);  // coming on screen is told, once
        return;
    }
    label->SetBlanked(!visible);
    ChangeVisible(visible, false);
}

// The same caption keeps the font it was fitted with: the fit changes only
// with the caption, the place and the application's font, and the last two
// fit every caption anew themselves (Control's scale change).
void Label::SetCaption(const std::string& caption) {
    if (caption != caption_) {
        ShowCaption(caption);
    }
}

void Label::ShowCaption(const std::string& caption) {
    caption_ = caption;
    auto* label = Widget().As<qt::CaptionLabel>();
    label->SetCaption(qt::ToShown(caption));
    qt::FitCaption(*label);
}

void Label::SetTransparent(bool transparent) {
    Widget().As<QLabel>()->setAutoFillBackground(!transparent);
}

}  // namespace platform
