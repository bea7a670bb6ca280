/*
 * Keeps a combo box in step with the program's own list of drive designations and the index
 * selected in it. PushItems copies that state into the widget with its signals blocked, so a
 * change made by the program does not come back as a pick. A pick by the user runs through
 * RunHandler to SelectDrive, which stores the index, pushes it and then tells OnChange. Refresh
 * reads the drives again and finds the old selection by its letter.
 */
#include <QComboBox>
#include <QSignalBlocker>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/drives.h"
#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

std::vector<std::string> DesignationsOfDrives() {
    std::vector<std::string> designations;
    for (const DriveEntry& drive : Drives().Entries()) {
        designations.push_back(Designation(drive));
    }
    return designations;
}

char LetterOf(const std::string& designation) {
    return designation.empty() ? '\0' : designation.front();
}

}  // namespace

DriveList::DriveList(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(new QComboBox(parent.ChildArea().childArea)), visible),
      designations_(DesignationsOfDrives()) {
    auto* combo = Widget().As<QComboBox>();
    combo->setEditable(false);
    PushItems();
    AddVisibilityListener([this](bool) { PushItems(); });
    // activated: a pick by the user, not a change made by the program.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) {
        if (index >= 0) {
            RunHandler(Shown(platform_texts::kChoosingDriveTask),
                       [this, index] { SelectDrive(static_cast<std::size_t>(index)); });
        }
    });
}

std::string DriveList::Drive() const {
    // With no drives selected_ is still 0, so the range test is what gives an empty string here.
    return selected_ < designations_.size() ? designations_[selected_] : std::string();
}

void DriveList::SelectDrive(std::size_t index) {
    if (index >= designations_.size()) {
        throw std::out_of_range("no drive at this index of the drive list");
    }
    // Compared before selected_ is overwritten: picking the same drive again pushes the items but
    // does not call OnChange.
    const bool changed = index != selected_;
    selected_ = index;
    PushItems();
    if (changed && OnChange) {
        OnChange();
    }
}

void DriveList::Refresh() {
    // Taken before the list is replaced. With drives c, d, e and d selected (index 1), losing c
    // leaves d selected at index 0; losing d falls back to the first drive. OnChange is not called
    // in either case.
    const char letter = LetterOf(Drive());
    designations_ = DesignationsOfDrives();
    selected_ = 0;
    for (std::size_t i = 0; i < designations_.size(); ++i) {
        if (LetterOf(designations_[i]) == letter) {
            selected_ = i;
            break;
        }
    }
    PushItems();
}

void DriveList::PushItems() {
    auto* combo = Widget().As<QComboBox>();
    const QSignalBlocker quiet(combo);
    // A hidden list holds no items: assistive technology would read them as
    // shown (their place lies inside the list's own).
    if (!Visible()) {
        combo->clear();
        return;
    }
    if (combo->count() != static_cast<int>(designations_.size())) {
        combo->clear();
        for (const std::string& designation : designations_) {
            combo->addItem(qt::ToShown(designation));
        }
    } else {
        // With an equal count the texts are rewritten in place, without emptying the list.
        for (std::size_t i = 0; i < designations_.size(); ++i) {
            combo->setItemText(static_cast<int>(i), qt::ToShown(designations_[i]));
        }
    }
    combo->setCurrentIndex(designations_.empty() ? -1 : static_cast<int>(selected_));
}

}  // namespace platform
