// The keyboard in the platform's windows: Return and Enter on buttons, Escape
// for a window's Cancel, Alt+letters for buttons, Tab in the order on screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"

namespace {

using platform::CommandButton;
using platform::Rect;
using platform::Window;
using platform::WindowStyle;

QMainWindow* TopLevelOf(const Window& window) {
    return window.ChildArea().As<QMainWindow>();
}
template <class T>
T* WidgetOf(const platform::Control& control) {
    return control.Widget().As<T>();
}

// Waiting for activation matters because the keyboard focus belongs to the active window.
// ASSERT_TRUE needs a function returning void, and when it fails it leaves only this helper: the
// calling test runs on.
void ShowActive(Window& window) {
    window.Show();
    TopLevelOf(window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevelOf(window)));
}

TEST(QtKeyboard, ReturnAndEnterPressTheFocusedButtonOnceAsSpaceDoes) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool enabled;
        int clicks;
    };
    // A press with Ctrl held must not count, whereas keypad Enter always carries a modifier of its
    // own and still has to press the button.
    const std::vector<Case> cases = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, true, 1},
        {"Ctrl+Return is no press", Qt::Key_Return, Qt::ControlModifier, true, 0},
        {"a disabled button", Qt::Key_Return, Qt::NoModifier, false, 0},
    };
    for (const Case& c : cases) {
        // A new window and button for each case keep focus, enabled state and clicks from carrying
        // over.
        Window window(WindowStyle::Main, 442, 413, "Crumbsweep");
        CommandButton button(window, Rect{232, 48, 129, 25}, "Search Selected Drive");
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        ShowActive(window);
        button.SetFocus();
        // The button is disabled only after it has been given the focus, since a disabled widget
        // does not accept it.
        button.SetEnabled(c.enabled);
        QTest::keyClick(WidgetOf<QPushButton>(button), c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST(QtKeyboard, AHeldReturnPressesOnce) {
    Window window(WindowStyle::Main, 442, 413, "Crumbsweep");
    CommandButton button(window, Rect{232, 48, 129, 25}, "Search Selected Drive");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    ShowActive(window);
    button.SetFocus();
    QWidget* widget = WidgetOf<QPushButton>(button);
    // Only the press is sent, without a release, so the key counts as still held when the repeats
    // arrive.
    QTest::sendKeyEvent(QTest::KeyAction::Press, widget, Qt::Key_Return, '\r', Qt::NoModifier);
    // The final true marks the event as an automatic repeat, the only thing that tells it from a
    // second press. Three presses arrive in all, and one click may result.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(widget, &repeat);
    QApplication::sendEvent(widget, &repeat);
    EXPECT_EQ(clicks, 1);
}

TEST(QtKeyboard, EscapeAnywhereInTheWindowPressesItsCancelButton) {
    Window owner(WindowStyle::Main, 442, 413, "Crumbsweep");
    Window dialog(WindowStyle::FixedDialog, 203, 88, "Searching this drive");
    dialog.SetOwner(owner);
    CommandButton cancel(dialog, Rect{64, 56, 73, 25}, "Cancel");
    platform::Label percent(dialog, Rect{56, 16, 89, 17}, "0%");
    dialog.SetCancelButton(cancel);
    int clicks = 0;
    cancel.OnClick = [&] { ++clicks; };
    owner.Show();
    ShowActive(dialog);

    // The key goes to the window and not to the button, so it is the window that has to find its
    // Cancel button.
    QTest::keyClick(TopLevelOf(dialog), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    cancel.SetEnabled(false);
    QTest::keyClick(TopLevelOf(dialog), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1) << "not while Cancel is disabled";

    // Cancel is enabled again first, so that the unchanged count below can only come from Escape
    // having gone to the other window.
    cancel.SetEnabled(true);
    ShowActive(owner);
    QTest::keyClick(TopLevelOf(owner), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1) << "Escape belongs to the dialog's own window";
}

// The buttons are made before the menus, as the main window makes them.
class QtMnemonics : public ::testing::Test {
  protected:
    // The members are built in this order, so both buttons exist before any menu has taken its
    // letter. The letters shown later must still take account of the menus.
    Window window{WindowStyle::Main, 442, 413, "Crumbsweep"};
    platform::Frame panel{window, Rect{8, 0, 425, 81}};
    CommandButton cancel{panel, Rect{368, 48, 49, 25}, "Cancel"};
    CommandButton search{panel, Rect{232, 48, 129, 25}, "Search Selected Drive"};
    platform::Menu file{window, "&File"};
    platform::Menu options{window, "&Cutting Options"};
    platform::Menu about{window, "&About"};
    platform::MenuItem exit{file, "E&xit"};

    static QString Shown(const CommandButton& button) {
        return WidgetOf<QPushButton>(button)->text();
    }
};

TEST_F(QtMnemonics, EachButtonTakesALetterNoMenuAndNoButtonBeforeItUses) {
    window.Show();
    // The menus use F, C and A. S is free for this button; "Cancel" loses C and A to the menus and
    // takes the next letter, n.
    EXPECT_EQ(Shown(search), "&Search Selected Drive");
    EXPECT_EQ(Shown(cancel), "Ca&ncel") << "C and A open the menus";
    // The marker is only in the text Qt shows; the caption reads back as it was set.
    EXPECT_EQ(cancel.Caption(), "Cancel");

    // A new caption gets its letter afresh: D is free, so it becomes "&Done". Setting the old
    // caption again has to lead back to the same n.
    cancel.SetCaption("Done");
    EXPECT_EQ(Shown(cancel), "&Done");
    EXPECT_EQ(cancel.Caption(), "Done");
    cancel.SetCaption("Cancel");
    EXPECT_EQ(Shown(cancel), "Ca&ncel");

    // Alt+N presses it (the click follows the short animation of the press).
    EXPECT_EQ(WidgetOf<QPushButton>(cancel)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    TopLevelOf(window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevelOf(window)));
    // The focus plays no part here: the key is sent to the window, and the shortcut has to find
    // the button.
    QTest::keyClick(TopLevelOf(window), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(WidgetOf<QPushButton>(cancel)->isDown());
    EXPECT_FALSE(WidgetOf<QPushButton>(search)->isDown());
}

TEST_F(QtMnemonics, ADialogsButtonsDoNotCountForItsOwnersAndACaptionKeepsItsAmpersand) {
    Window dialog(WindowStyle::FixedDialog, 203, 88, "Searching this drive");
    dialog.SetOwner(window);
    // This second "Cancel" may use C, which the main window's button cannot, because letters are
    // shared out for each window separately.
    CommandButton dialogCancel(dialog, Rect{64, 56, 73, 25}, "Cancel");
    CommandButton fish(window, Rect{8, 390, 100, 25}, "Fish & Chips");
    window.Show();
    dialog.Show();
    EXPECT_EQ(Shown(dialogCancel), "&Cancel") << "no menu bar in the dialog";
    EXPECT_EQ(Shown(cancel), "Ca&ncel");
    // F is taken, so the mark goes before the i. The caption's own ampersand is doubled, because
    // Qt would read a single one as another mark and not draw it.
    EXPECT_EQ(Shown(fish), "F&ish && Chips") << "F opens the File menu";
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(WidgetOf<QPushButton>(fish))->text(QAccessible::Name),
        "Fish & Chips")
        << "a screen reader reads the caption";
    EXPECT_EQ(fish.Caption(), "Fish & Chips");
}

TEST(QtKeyboard, TabFollowsTheScreenTopToBottomThenLeftToRight) {
    Window window(WindowStyle::Main, 442, 413, "Crumbsweep");
    // Made in another order than they stand, as the main window makes them.
    platform::Frame panel(window, Rect{8, 0, 425, 81});
    // Positions inside the panel count from the panel's corner. The drive list is at height 16;
    // the two buttons share height 48 and are ordered by their left edges, 232 before 368.
    platform::DriveList drives(panel, Rect{232, 16, 185, 21});
    CommandButton search(panel, Rect{232, 48, 129, 25}, "Search Selected Drive");
    CommandButton cancel(panel, Rect{368, 48, 49, 25}, "Cancel");
    // The text box is made before the list box but stands lower, at 216 against 104, so the order
    // of creation would give the wrong result.
    platform::TextBox info(window, Rect{8, 216, 425, 169});
    platform::ListBox domains(window, Rect{8, 104, 425, 82});
    ShowActive(window);

    std::vector<QWidget*> order;
    drives.SetFocus();
    // The focus is noted before each Tab, so five rounds record five controls, and the fifth Tab
    // has to return to the first. That last Tab is sent to the text box, which must pass the focus
    // on and not take the key as text.
    for (int i = 0; i < 5; ++i) {
        order.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {WidgetOf<QWidget>(drives), WidgetOf<QWidget>(search),
                                            WidgetOf<QWidget>(cancel), WidgetOf<QWidget>(domains),
                                            WidgetOf<QWidget>(info)};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf<QWidget>(drives)) << "and round again";
}

}  // namespace
