#include <QListWidget>

#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

QListWidget* NewListBox(Container& parent) {
    auto* list = new QListWidget(parent.ChildArea().childArea);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

ListBox::ListBox(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(NewListBox(parent)), visible) {}

void ListBox::AddItem(const std::string& item) {
    if (items_.size() >= kMaxItems) {
        throw Failure("the list is full");
    }
    items_.push_back(item);
    Widget().As<QListWidget>()->addItem(qt::ToShown(item));
}

}  // namespace platform
