// Windows, menus and timers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::Window;
using platform::WindowStyle;

QMainWindow* TopLevelOf(const Window& window) {
    return window.ChildArea().As<QMainWindow>();
}
QAction* ActionOf(const MenuItem& item) {
    return item.Action().As<QAction>();
}
// A menu appears in its parent through the QMenu's menuAction, which carries its text and
// visibility, so this overload lets menus be checked the same way as items.
QAction* ActionOf(const Menu& menu) {
    return menu.Handle().As<QMenu>()->menuAction();
}

TEST(QtWindow, TheInnerAreaIsExactlyTheSizeAskedForBelowTheMenuBar) {
    Window window(WindowStyle::Main, 442, 413, "Crumbsweep");
    Menu file(window, "&File");
    MenuItem exit(file, "E&xit");
    QMainWindow* top = TopLevelOf(window);
    // Measured because it depends on style and font. With a height of 0 the estimate below would
    // hold even if the menu bar were left out of it, hence the assertion.
    const int menuBarHeight = top->menuBar()->sizeHint().height();
    ASSERT_GT(menuBarHeight, 0);

    // Before the window is framed, the outer size is estimated from the inside.
    EXPECT_EQ(window.OuterWidth(), 442);
    EXPECT_EQ(window.OuterHeight(), 413 + menuBarHeight);

    // Placed before it was framed, it keeps the centre of the outer box the
    // estimate gave.
    const int estimatedWidth = window.OuterWidth();
    const int estimatedHeight = window.OuterHeight();
    window.Move(20, 35);
    window.Show();
    platform::DoEvents();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(top->centralWidget()->size(), QSize(442, 413));
    // Half a pixel is allowed since a frame of odd size cannot be centred exactly. With an
    // estimate of 442 the centre is 20 + 221 = 241; a framed width of 447 puts it at 240.5 from
    // left 17, or at 241.5 from left 18.
    EXPECT_NEAR(window.Left() + window.OuterWidth() / 2.0, 20 + estimatedWidth / 2.0, 0.5);
    EXPECT_NEAR(window.Top() + window.OuterHeight() / 2.0, 35 + estimatedHeight / 2.0, 0.5);

    // Centred by its outer size, as the program centres its windows.
    const int left = (platform::ScreenWidth() - window.OuterWidth()) / 2;
    const int top_ = (platform::ScreenHeight() - window.OuterHeight()) / 2;
    window.Move(left, top_);
    platform::DoEvents();
    EXPECT_EQ(window.Left(), left);
    EXPECT_EQ(window.Top(), top_);

    // A window larger than the screen reaches beyond it (the offscreen
    // platform keeps the inside of a frame on the screen's edge).
    window.Move(-20, -5);
    platform::DoEvents();
    EXPECT_LT(window.Left(), 0);
    EXPECT_LT(window.Top(), 0);

    window.Hide();
    EXPECT_FALSE(window.Visible());
    EXPECT_FALSE(top->isVisible());
}

// A box shown at start-up must come in front of a window already on screen.
TEST(QtWindow, WaitingForTheScreenEndsOnceTheWindowIsExposed) {
    Window window(WindowStyle::Main, 200, 100, "Crumbsweep");
    window.WaitUntilOnScreen();  // hidden: returns at once
    // Qt makes the QWindow only when a widget needs a native window, so a null handle shows that
    // waiting on a hidden window did not bring one into being.
    EXPECT_EQ(TopLevelOf(window)->windowHandle(), nullptr);

    window.Show();
    window.WaitUntilOnScreen();
    ASSERT_NE(TopLevelOf(window)->windowHandle(), nullptr);
    EXPECT_TRUE(TopLevelOf(window)->windowHandle()->isExposed());
    window.WaitUntilOnScreen();  // already there: returns at once
}

// Brought to the front (the window claimed, the first search) between a
// window manager's normal mapping of a window shown minimised and the second
// request to minimise it: the window stays up.
TEST(QtWindow, BringingToTheFrontCancelsAPendingMinimise) {
    platform::Window window(platform::WindowStyle::Main, 442, 413, "Crumbsweep");
    window.ShowMinimised();
    QApplication::processEvents();
    window.ChildArea().As<QWidget>()->setWindowState(Qt::WindowNoState);  // the window manager
    window.BringToFront();
    // Gives the second request its chance to run; without this pass the window could be up merely
    // because nothing had been delivered yet.
    QApplication::processEvents();
    EXPECT_FALSE(window.Minimised());
}

TEST(QtWindow, StylesGiveTheFramesAsked) {
    Window main(WindowStyle::Main, 442, 413, "Crumbsweep");
    const Qt::WindowFlags mainFlags = TopLevelOf(main)->windowFlags();
    EXPECT_TRUE(mainFlags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(mainFlags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes pin a window's size, as for the dialog below, so unequal
    // ones leave it resizable.
    EXPECT_NE(TopLevelOf(main)->minimumSize(), TopLevelOf(main)->maximumSize()) << "resizable";

    Window dialog(WindowStyle::FixedDialog, 203, 88, "Percent Complete");
    QMainWindow* top = TopLevelOf(dialog);
    const Qt::WindowFlags flags = top->windowFlags();
    // Qt::Tool is made of several bits shared with Qt::Window and Qt::Dialog, so the type is
    // masked out and compared whole; a plain bit test would accept those as well.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "kept out of the task bar";
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(top->minimumSize(), QSize(203, 88));
    EXPECT_EQ(top->maximumSize(), QSize(203, 88));
    EXPECT_EQ(top->windowTitle(), "Percent Complete");
    dialog.SetCaption("Searching this drive");
    EXPECT_EQ(top->windowTitle(), "Searching this drive");
    EXPECT_EQ(dialog.Caption(), "Searching this drive");
}

// close() goes the way of the frame's close box. Without a handler the window hides; with one,
// closing and Unload() each raise it, giving 2, and the window stays up since this handler does
// not hide it.
TEST(QtWindow, TheCloseBoxRaisesUnloadOrElseHides) {
    Window window(WindowStyle::FixedDialog, 203, 88, "Percent Complete");
    window.Show();
    TopLevelOf(window)->close();  // the close box
    EXPECT_FALSE(window.Visible());

    int unloads = 0;
    window.OnUnload = [&] { ++unloads; };
    window.Show();
    TopLevelOf(window)->close();
    window.Unload();
    EXPECT_EQ(unloads, 2);
    EXPECT_TRUE(window.Visible()) << "the Unload handler decides";
    EXPECT_TRUE(TopLevelOf(window)->isVisible());
    window.Hide();
}

// The order matters: members are built from top to bottom and destroyed in reverse, so each parent
// exists before its items and submenus take it, and outlives them.
class QtMenus : public ::testing::Test {
  protected:
    Window window{WindowStyle::Main, 442, 413, "Crumbsweep"};
    Menu options{window, "&Cutting Options"};
    MenuItem autoCut{options, "&Auto-Cut Cookies on Startup"};
    MenuItem exit{options, "E&xit", "Ctrl+Q"};
    Menu browser{options, "&Browser"};
    MenuItem navigator{browser, "Navigator &1"};
};

// A single & marks the mnemonic and is dropped from Caption(), while && stands for a real one:
// "Fish && &Chips" reads back as "Fish & Chips". Qt's action must keep the raw text to draw the
// underline.
TEST_F(QtMenus, CaptionsKeepTheirMnemonicOnScreenOnly) {
    struct Case {
        std::string caption;
        std::string plain;
    };
    for (const Case& c : std::vector<Case>{{"E&xit", "Exit"},
                                           {"Navigator &1", "Navigator 1"},
                                           {"Fish && &Chips", "Fish & Chips"},
                                           {"Plain", "Plain"}}) {
        MenuItem item(options, c.caption);
        EXPECT_EQ(item.Caption(), c.plain);
        EXPECT_EQ(ActionOf(item)->text().toStdString(), c.caption);
    }
    EXPECT_EQ(options.Caption(), "Cutting Options");
    EXPECT_EQ(ActionOf(options)->text(), "&Cutting Options");
    EXPECT_EQ(ActionOf(exit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(TopLevelOf(window)->menuBar()->actions().contains(ActionOf(options)));
}

TEST_F(QtMenus, TheCheckMarkChangesOnlyWhenTheProgramSetsIt) {
    std::vector<bool> seenByHandler;
    autoCut.OnClick = [&] {
        // Qt flips a checkable action's mark before it signals the trigger, here from true to
        // false. Seeing true means the mark was put back before the handler ran; the handler's own
        // toggle then makes it false.
        seenByHandler.push_back(ActionOf(autoCut)->isChecked());
        autoCut.SetChecked(!autoCut.Checked());  // as the program's handlers do
    };
    autoCut.SetChecked(true);

    ActionOf(autoCut)->trigger();  // chosen by the user
    EXPECT_EQ(seenByHandler, std::vector<bool>{true}) << "the handler sees the model's mark";
    EXPECT_FALSE(autoCut.Checked());
    EXPECT_FALSE(ActionOf(autoCut)->isChecked());

    autoCut.OnClick = nullptr;
    ActionOf(autoCut)->trigger();
    EXPECT_FALSE(ActionOf(autoCut)->isChecked()) << "no handler, no change";

    EXPECT_FALSE(ActionOf(exit)->isCheckable()) << "an item never marked shows no box";
}

// Click() is the program's route and trigger() the user's. Both are blocked while the item is
// disabled, and both count afterwards, which gives 2 and shows that the handler was in place.
TEST_F(QtMenus, ADisabledItemDoesNothingWhenChosen) {
    int clicks = 0;
    exit.OnClick = [&] { ++clicks; };
    exit.SetEnabled(false);
    exit.Click();
    ActionOf(exit)->trigger();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ActionOf(exit)->isEnabled());

    exit.SetEnabled(true);
    ActionOf(exit)->trigger();
    exit.Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(QtMenus, AHiddenSubmenuIsReallyInvisible) {
    browser.SetVisible(false);
    window.Show();
    platform::DoEvents();
    EXPECT_FALSE(browser.Visible());
    EXPECT_FALSE(ActionOf(browser)->isVisible());
    EXPECT_TRUE(navigator.Visible()) << "its items keep their own property";
    EXPECT_TRUE(ActionOf(autoCut)->isVisible());
    window.Hide();
}

// Tick() is called by hand and no events are processed, so the interval of 500 cannot add ticks of
// its own. A new timer starts disabled, and ticks outside the enabled stretch are dropped, not
// saved up.
TEST(QtTimer, ATickRaisesOnTimerOnlyWhileEnabledAsTheToolkitWould) {
    platform::Timer timer(500);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.Tick();
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    timer.Tick();
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.Interval(), 500);
    timer.SetEnabled(false);
    timer.Tick();
    EXPECT_EQ(ticks, 3);
}

}  // namespace
