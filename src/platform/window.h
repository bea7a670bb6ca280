#pragma once
// Top-level windows, menus and the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace platform {

enum class WindowStyle {
    // Resizable border, minimise but no maximise button, a menu bar.
    Main,
    // Fixed dialog frame with a title bar, no minimise or maximise button,
    // not shown in the task bar.
    FixedDialog,
};

class Window : public Container {
  public:
    // innerWidth × innerHeight: the area inside border, title bar and menu bar.
    Window(WindowStyle style, int innerWidth, int innerHeight, const std::string& caption);
    ~Window() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // resource: an image in the program's resources.
    void SetIcon(const std::string& resource);

    // Makes this window a dialog of owner: it stays above owner and is
    // announced to screen readers as owner's dialog when it opens.
    void SetOwner(Window& owner);
    // Escape anywhere in the window presses button (when it is enabled).
    void SetCancelButton(CommandButton& button);

    // Shows the window without making it modal. An owned window opens with
    // the keyboard focus. Tab goes through the controls in their order on
    // screen, top to bottom, and every command button gets an Alt+letter of
    // its own that the menu bar does not use (its Caption() stays as set).
    void Show();
    // Shows the window minimised, as a start at log-in does: in the task bar,
    // not in front of the user's work.
    void ShowMinimised();
    bool Minimised() const;
    // Un-minimises the shown window, raises it and gives it the focus.
    void BringToFront();
    // Blocks in the event loop (handling events) until the shown window is on
    // screen and painted, so that a box shown next appears in front of it. Gives
    // up after two seconds: a window manager may never map it. Returns at once
    // when the window is hidden, minimised or already on screen.
    void WaitUntilOnScreen();
    // Shows the window as a modal dialog of its owner (SetOwner), centred
    // over it, and blocks in the event loop until the window is hidden; the
    // other windows take no input meanwhile. Returns at once if the program
    // is ending.
    void ShowModal();
    void Hide();
    bool Visible() const { return visible_; }

    int Left() const;
    int Top() const;
    // Outer size: including border, title bar and menu bar (estimated until the
    // window manager has framed the window).
    int OuterWidth() const;
    int OuterHeight() const;
    // Puts the outer top left corner at left, top. Asked before the window
    // manager has drawn the frame, the place was reckoned with the estimated
    // outer size: once the frame is known, the window is moved so that the
    // centre of its real outer box stands where the estimate put it.
    void Move(int left, int top);

    // The window's Unload event: raised by Unload() and when the user closes the
    // window (its close box). Without a handler, closing only hides the window.
    std::function<void()> OnUnload;
    void Unload();

  private:
    void PrepareToShow();
    std::string caption_;
    bool visible_ = false;
    std::function<void()> onHidden_;  // set while ShowModal waits
};

class Menu;

class MenuItem {
  public:
    // caption may mark its mnemonic with '&' ("&Exit"); Caption() gives the
    // text without it. shortcut is a key sequence such as "Ctrl+Q", or empty.
    MenuItem(Menu& menu, const std::string& caption, const std::string& shortcut = "");
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::string Caption() const;
    bool Checked() const { return checked_; }
    // The check mark changes only here, never by itself when the item is chosen.
    // An item that has carried a mark keeps the place of one (it is a toggle).
    void SetChecked(bool checked);
    // Makes the item a toggle from now on, with or without its mark: assistive
    // technology reads it as checkable, checked or not.
    void SetCheckable();
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    std::function<void()> OnClick;
    // Acts as the user choosing the item: runs OnClick when it is enabled.
    void Click();

    detail::WidgetHandle& Action() const { return *action_; }

  private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::unique_ptr<detail::WidgetHandle> action_;
};

class Menu {
  public:
    // A menu of the window's menu bar.
    Menu(Window& window, const std::string& caption);
    // A submenu, shown as an item of parent.
    Menu(Menu& parent, const std::string& caption);
    // The context menu of control: it opens over the control on a right click,
    // the Menu key or Shift+F10.
    explicit Menu(Control& control);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    std::string Caption() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    detail::WidgetHandle& Handle() const { return *menu_; }

  private:
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    std::unique_ptr<detail::WidgetHandle> menu_;
};

// A timer raising OnTimer on the window thread every interval while enabled.
// An interval of 0 ticks at every pass of the event loop (every yield), which
// lets tests act "in the user's time" inside the program's own yields.
class Timer {
  public:
    explicit Timer(int intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }

    std::function<void()> OnTimer;
    // What the ticks do, as the box names it when a tick's handler fails;
    // empty: the box speaks of a timed task.
    std::string Task;
    // Raises one tick as the toolkit would (tests use this instead of waiting).
    void Tick();

  private:
    int interval_;
    bool enabled_ = false;
    std::unique_ptr<detail::WidgetHandle> timer_;
};

// Size of the primary screen in pixels (96 dpi units).
int ScreenWidth();
int ScreenHeight();

}  // namespace platform
