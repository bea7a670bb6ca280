#pragma once
// Inside the Qt back half: the toolkit window behind a platform::Window.

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSize>
#include <functional>

namespace platform::qt {

class TopLevelWindow : public QMainWindow {
    Q_OBJECT

  public:
    TopLevelWindow(QSize innerSize, bool fixedSize);
    // Windows it owns (a dialog kept above it) are let go, not deleted: their
    // own platform::Window deletes them.
    ~TopLevelWindow() override;

    // The program's main window: the latest main-style window still open, or
    // null. Boxes are placed over it and carry its icon.
    static TopLevelWindow* Main();

    bool IsDialog() const { return fixedSize_; }

    // The user asked to close the window (its close box); the event is always
    // refused here, the handler decides what happens.
    std::function<void()> onCloseRequest;
    // Escape pressed in the window and left unused by the control that has the
    // focus (an open drop-down list closes itself instead), as in a dialog.
    std::function<void()> onEscape;

    // Gives the window its starting size (inner area plus menu bar) until it has
    // been shown; from then on the user's size stands.
    void ApplyStartingSize();
    void MarkShown() { shown_ = true; }
    // Shown minimised: a window manager that maps it in its normal state all
    // the same (the window system's window existed before it was shown) is
    // asked once more, as soon as it has. Letting go (the window is brought to
    // the front) also drops a request not yet made.
    void KeepMinimisedWhenMapped(bool keep = true);
    // Minimised, or mapped in its normal state against the program's wish and
    // about to be minimised again: a box shown now must not be owned by it, or
    // the window manager brings the window back up with the box.
    bool MeantMinimised() const { return isMinimized() || reminimising_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int MenuBarHeight() const;
    void FollowScale();

    QSize innerSize_;     // in design pixels
    double scale_ = 1.0;  // the layout scale the window's size was made for
    bool fixedSize_;
    bool shown_ = false;
    bool keepMinimised_ = false;
    bool reminimising_ = false;  // the second request is on its way
    QSize startingSize_;         // the outer size last given by ApplyStartingSize
};

}  // namespace platform::qt
