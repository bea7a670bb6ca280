#pragma once
// Controls as models over real toolkit widgets.
//
// Each control holds its own properties (caption, visible, enabled, items...)
// as the truth and pushes them to the widget behind it. Visible() is the
// control's own property as last set, not whether it can be seen on screen:
// a label inside a hidden frame is still Visible(). What the user changes in a
// widget (the drive picked, the text typed) flows back into the model before
// any handler runs. Places and sizes are pixels at 96 dots per inch, relative
// to the container; the toolkit scales them with the display.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

namespace detail {
struct WidgetHandle;  // the toolkit widget behind a control or container
}

// Something controls are placed in: a window, a frame or a picture box.
class Container {
  public:
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    detail::WidgetHandle& ChildArea() const { return *area_; }

  protected:
    Container();
    std::unique_ptr<detail::WidgetHandle> area_;
};

class Control {
  public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Rect Place() const { return place_; }
    // Gives the control the keyboard focus within its window.
    void SetFocus();
    // Whether the control is the one its window gives the keyboard to (now,
    // or as soon as the window is active again).
    bool HasFocus() const;

    // The name assistive technology reads, e.g. the title shown beside a list.
    void SetAccessibleName(const std::string& name);
    std::string AccessibleName() const;

    // Called whenever SetVisible changes the property (used by waits).
    void AddVisibilityListener(std::function<void(bool)> listener);

    detail::WidgetHandle& Widget() const { return *widget_; }

  protected:
    Control(Rect place, std::unique_ptr<detail::WidgetHandle> widget, bool visible);
    // Sets the property; the widget follows only when pushToWidget is true.
    void ChangeVisible(bool visible, bool pushToWidget);

  private:
    Rect place_;
    bool visible_;
    bool enabled_ = true;
    std::unique_ptr<detail::WidgetHandle> widget_;
    std::vector<std::function<void(bool)>> visibilityListeners_;
};

enum class Alignment { Left, Right, Center };

class Label : public Control {
  public:
    Label(Container& parent, Rect place, const std::string& caption,
          Alignment alignment = Alignment::Left, bool visible = true);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // A transparent label shows its container's background (a banner picture).
    void SetTransparent(bool transparent);
    // As SetVisible, for a label that blinks: once it is on screen, its caption
    // only disappears and comes back, and assistive technology is not told of
    // every blink (it finds the label hidden or shown when it asks).
    void SetVisibleUnannounced(bool visible);

  private:
    void ShowCaption(const std::string& caption);

    std::string caption_;
};

class CommandButton : public Control {
  public:
    CommandButton(Container& parent, Rect place, const std::string& caption, bool visible = true);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    std::function<void()> OnClick;
    // Acts as a user's click: runs OnClick when the button is enabled.
    void Click();

  private:
    std::string caption_;
};

// A multi-line text box with a vertical scroll bar; the user may edit it.
class TextBox : public Control {
  public:
    TextBox(Container& parent, Rect place, bool visible = true);
    // The text as last set or as the user edited it. "\r\n" separates lines.
    std::string Text() const;
    void SetText(const std::string& text);

  private:
    std::string text_;
};

// An unsorted list box: items stay in the order they were added.
class ListBox : public Control {
  public:
    static constexpr std::size_t kMaxItems = 1'000'000;

    ListBox(Container& parent, Rect place, bool visible = true);
    // Throws Failure when the list already holds kMaxItems items.
    void AddItem(const std::string& item);
    // Removes the item at index (nothing when there is none); the selection
    // moves to the item that takes its place, or the one before.
    void RemoveItem(std::size_t index);
    std::size_t ListCount() const { return items_.size(); }
    const std::string& List(std::size_t index) const { return items_.at(index); }
    const std::vector<std::string>& Items() const { return items_; }

    // The item shown selected (by the user or SelectItem), if any.
    std::optional<std::size_t> SelectedIndex() const { return selected_; }
    // Acts as the user selecting the item at index (nothing when there is none).
    void SelectItem(std::size_t index);

  private:
    std::vector<std::string> items_;
    std::optional<std::size_t> selected_;
};

// A one-line text box the user types into.
class TextLine : public Control {
  public:
    TextLine(Container& parent, Rect place, bool visible = true);
    // The text as last set or as the user typed it.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    // Return or Enter pressed in the box.
    std::function<void()> OnEnter;
    // Acts as the user pressing Return in the box.
    void Enter();

  private:
    std::string text_;
};

// A frame (group box) without a caption; holds other controls.
class Frame : public Control, public Container {
  public:
    Frame(Container& parent, Rect place, bool visible = true);
};

// A picture box that shows an image and holds other controls.
class PictureBox : public Control, public Container {
  public:
    PictureBox(Container& parent, Rect place, bool visible = true);
    // resource: an image in the program's resources, e.g. ":/images/banner.png".
    void SetPicture(const std::string& resource);
};

// A drop-down list of the drives of the drive table (see drives.h).
class DriveList : public Control {
  public:
    DriveList(Container& parent, Rect place, bool visible = true);

    // The designation of the selected drive, e.g. "c: [/]": it begins with the
    // drive letter and ":". Empty when the table has no drive.
    std::string Drive() const;
    std::vector<std::string> Designations() const { return designations_; }
    std::size_t SelectedIndex() const { return selected_; }

    // Acts as the user picking the drive at index: selects it and, when the
    // selection changed, raises OnChange.
    void SelectDrive(std::size_t index);
    // Re-reads the drive table, keeping the selected letter where it still exists.
    void Refresh();

    std::function<void()> OnChange;

  private:
    void PushItems();
    std::vector<std::string> designations_;
    std::size_t selected_ = 0;
};

}  // namespace platform
