/*
 * Shows strings in a list widget and keeps its own copy of them in items_, with the selected row
 * in selected_. Adding and removing change both sides, so an index means the same row in each;
 * this is why sorting stays off. The widget's selection signal writes selected_ back, whether the
 * user or the program changed the selection.
 */
#include <QListWidget>
#include <algorithm>

#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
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
    : Control(place, detail::Owning(NewListBox(parent)), visible) {
    auto* list = Widget().As<QListWidget>();
    // The item the user sees selected, not the one the keyboard stands on: a
    // list given the focus stands on its first item without selecting it.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list] {
        const QList<QListWidgetItem*> items = list->selectedItems();
        const int row = items.isEmpty() ? -1 : list->row(items.front());
        selected_ = row >= 0 && static_cast<std::size_t>(row) < items_.size()
                        ? std::optional<std::size_t>(static_cast<std::size_t>(row))
                        : std::nullopt;
    });
}

void ListBox::RemoveItem(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    // The own copy shrinks first: taking the item out can change the widget's selection, and the
    // handler then checks the row against the new size.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    auto* list = Widget().As<QListWidget>();
    // takeItem hands the item over to the caller, which has to delete it.
    delete list->takeItem(static_cast<int>(index));
    if (items_.empty()) {
        selected_.reset();
    } else {
        // The selection moves to the item that took the removed one's place: of three items,
        // removing index 0 selects the new 0, removing index 2 selects 1.
        SelectItem(std::min(index, items_.size() - 1));
    }
}

void ListBox::SelectItem(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    selected_ = index;
    Widget().As<QListWidget>()->setCurrentRow(static_cast<int>(index),
                                              QItemSelectionModel::ClearAndSelect);
}

void ListBox::AddItem(const std::string& item) {
    // Checked before either side changes, so a full list stays as it was.
    if (items_.size() >= kMaxItems) {
        throw Failure(Shown(platform_texts::kListFull));
    }
    items_.push_back(item);
    Widget().As<QListWidget>()->addItem(qt::ToShown(item));
}

}  // namespace platform
