// Whatever a handler throws stops where the event loop called it: one box
// says what could not be done, and the next event is handled as usual.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"
#include "support/dialog_script.h"
#include "support/temp_drive.h"

namespace {

using platform::Rect;
using platform::Window;
using Handler = std::function<void()>;
using Raise = std::function<void()>;

// One kind of event the toolkit delivers: binds a handler to a new control
// and gives the way the toolkit raises the event.
struct EventSource {
    std::string task;  // as the box names it
    // The returned Raise shares ownership of the control, which therefore lives just as long as
    // the Raise does and can be raised more than once.
    std::function<Raise(Window&, Handler)> bind;
};

// The menu item and the button are named by their caption in quotes, without the ampersand: "&Cut
// Cookies Now" becomes "Cut Cookies Now". The timer is named by its Task.
const std::vector<EventSource> kSources = {
    {"\"Cut Cookies Now\"",
     [](Window& window, Handler handler) -> Raise {
         // The Raise holds the menu as well as the item, since the item was built into that menu.
         auto menu = std::make_shared<platform::Menu>(window, "Cutting &Options");
         auto item = std::make_shared<platform::MenuItem>(*menu, "&Cut Cookies Now");
         item->OnClick = std::move(handler);
         return [menu, item] { item->Action().As<QAction>()->trigger(); };
     }},
    {"\"Search Selected Drive\"",
     [](Window& window, Handler handler) -> Raise {
         auto button = std::make_shared<platform::CommandButton>(window, Rect{8, 8, 120, 25},
                                                                 "Search Selected Drive");
         button->OnClick = std::move(handler);
         return [button] { button->Widget().As<QPushButton>()->click(); };
     }},
    {"Scheduled cutting",
     [](Window&, Handler handler) -> Raise {
         auto timer = std::make_shared<platform::Timer>(0);
         timer->Task = "Scheduled cutting";
         timer->OnTimer = std::move(handler);
         // The timer is on for just one pass of the loop. With an interval of 0 it would otherwise
         // be due again at each later pass and spoil the count of calls.
         return [timer] {
             timer->SetEnabled(true);
             QCoreApplication::processEvents();  // one pass of the loop: one tick
             timer->SetEnabled(false);
         };
     }},
    {"Choosing a drive",
     [](Window& window, Handler handler) -> Raise {
         auto list = std::make_shared<platform::DriveList>(window, Rect{8, 40, 185, 21});
         list->OnChange = std::move(handler);
         return [list] {
             // The index sent is always another than the selected one: 1 when 0 is selected,
             // otherwise 0.
             emit list->Widget().As<QComboBox>()->activated(list->SelectedIndex() == 0 ? 1 : 0);
         };
     }},
    {"Closing the window",
     [](Window&, Handler handler) -> Raise {
         // A window of its own is closed, so the fixture's window stays usable for the other
         // sources. The test closes it twice, and the handler has to run both times.
         auto other = std::make_shared<Window>(platform::WindowStyle::Main, 200, 100, "Other");
         other->OnUnload = std::move(handler);
         return [other] { other->ChildArea().As<QMainWindow>()->close(); };
     }},
};

// The label what appears only in failure output, while reason is the part of the box's text after
// the colon.
struct Escape {
    const char* what;
    std::function<void()> raise;
    std::string reason;
};

// Running out of memory gets a fixed wording, as does a thrown value that is no std::exception,
// here the int 42. The other two show the text they were thrown with.
const std::vector<Escape> kEscapes = {
    {"memory ran out", [] { throw std::bad_alloc(); }, "there was not enough memory"},
    {"a platform failure", [] { throw platform::Failure("cannot read: c:\\x.txt"); },
     "cannot read: c:\\x.txt"},
    {"a standard exception", [] { throw std::length_error("too long"); }, "too long"},
    {"anything else", [] { throw 42; }, "an unexpected error stopped it"},
};

class QtHandlerGuard : public ::testing::Test {
  protected:
    // The drive is added before any test body runs, so the drive lists made in bind find it there.
    QtHandlerGuard() { drive.AddDrive('d'); }
    testing_support::TempDrive drive;
    testing_support::DialogScript dialogs;
    Window window{platform::WindowStyle::Main, 442, 413, "Crumbsweep"};
};

// Each of the five sources is tried with each of the four escapes, which makes twenty rounds, each
// with a new control.
TEST_F(QtHandlerGuard, AnEscapingExceptionEndsOnlyItsHandlerWithOneBox) {
    for (const EventSource& source : kSources) {
        for (const Escape& escape : kEscapes) {
            int calls = 0;
            const Raise raise = source.bind(window, [&] {
                // Only the first call throws, so the second raise can show that the handler is
                // still bound and runs to its end.
                if (++calls == 1) {
                    escape.raise();
                }
            });
            // The box has to be expected before the raise, which shows it. For the timer and lack
            // of memory the text is "Scheduled cutting could not be finished: there was not enough
            // memory."
            dialogs.ExpectMessage(source.task + " could not be finished: " + escape.reason + ".");
            ASSERT_NO_THROW(raise()) << source.task << ", " << escape.what;
            EXPECT_EQ(calls, 1) << source.task << ", " << escape.what;
            EXPECT_TRUE(dialogs.AllShown()) << source.task << ", " << escape.what;

            raise();  // the program goes on: the next event runs its handler
            EXPECT_EQ(calls, 2) << source.task << ", " << escape.what;
        }
    }
}

TEST_F(QtHandlerGuard, AHandlerRunInsideAYieldFailsAloneAndTheOuterOneGoesOn) {
    platform::Timer dueNow(0);
    dueNow.Task = "Scheduled cutting";
    dueNow.OnTimer = [&] {
        // The timer turns itself off before it throws; left on with an interval of 0, it could
        // tick and fail again, and only one box is expected.
        dueNow.SetEnabled(false);
        throw std::bad_alloc();
    };
    bool outerFinished = false;
    dialogs.ExpectMessage("Scheduled cutting could not be finished: there was not enough memory.");
    // The timer ticks inside DoEvents, within this outer handler. Its exception has to stop at the
    // timer's own call; if it travelled on to here, the box would name the wrong task and
    // outerFinished would stay false.
    platform::RunHandler("\"Cut Cookies Now\"", [&] {
        dueNow.SetEnabled(true);
        platform::DoEvents();
        outerFinished = true;
    });
    EXPECT_TRUE(outerFinished);
}

}  // namespace
