#include <QLabel>
#include <QPixmap>

#include "platform/controls.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

// The picture fills the box (drawn for its design size, it grows with the
// layout's scale); the controls placed in the box are drawn over it.
QLabel* NewPictureBox(Container& parent) {
    auto* picture = new QLabel(parent.ChildArea().childArea);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAutoFillBackground(true);
    picture->setScaledContents(true);
    return picture;
}

}  // namespace

PictureBox::PictureBox(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(NewPictureBox(parent)), visible) {
    area_ = detail::AreaOf(Widget().As<QWidget>());
}

void PictureBox::SetPicture(const std::string& resource) {
    Widget().As<QLabel>()->setPixmap(QPixmap(qt::ToShown(resource)));
}

}  // namespace platform
