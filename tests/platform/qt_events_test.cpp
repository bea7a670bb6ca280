// The yield, the wait for a control to be hidden, and ending the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/window.h"

namespace {

// An event waiting in the queue, as a click or a timer tick of the user's time.
void Post(std::function<void()> event) {
    // The queued connection matters: even when called on the application's own thread, the event
    // does not run here but waits until events are next processed.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(event), Qt::QueuedConnection);
}

// The window is declared first because the button is built into it; members are destroyed in
// reverse order, so the button goes before its window.
class QtEvents : public ::testing::Test {
  protected:
    platform::Window window{platform::WindowStyle::Main, 442, 413, "Events"};
    platform::CommandButton cancel{window, platform::Rect{368, 48, 49, 25}, "Cancel"};
};

TEST_F(QtEvents, DoEventsHandlesTheEventsWaitingOnceAndReturns) {
    std::vector<std::string> ran;
    Post([&] {
        ran.push_back("first");
        Post([&] { ran.push_back("posted by the first"); });
    });
    EXPECT_TRUE(ran.empty());
    platform::DoEvents();
    // The event posted while the first one ran has to wait for the next call. If one call took new
    // events as well, an event that posts itself again would keep it from returning.
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    platform::DoEvents();
    EXPECT_EQ(ran.back(), "posted by the first");
}

TEST_F(QtEvents, AWaitEndsWhenAnEventHidesTheControl) {
    // The hiding is queued beforehand because the wait below blocks this thread and can end only
    // through an event it handles itself.
    Post([&] { cancel.SetVisible(false); });
    platform::WaitUntilHidden(cancel);
    EXPECT_FALSE(cancel.Visible());

    // No event is queued now, so a wait that needed a fresh change of visibility would never end.
    platform::WaitUntilHidden(cancel);  // already hidden: returns at once
}

TEST_F(QtEvents, AControlShownAgainBeforeTheWaitResumesKeepsItWaiting) {
    std::vector<std::string> log;
    Post([&] {
        // Both changes happen within one event, so the control is visible again when the wait
        // looks. A wait that ended at any hiding would return with only the first entry in the
        // log.
        cancel.SetVisible(false);
        cancel.SetVisible(true);
        log.push_back("hidden and shown again");
        Post([&] {
            log.push_back("hidden for good");
            cancel.SetVisible(false);
        });
    });
    platform::WaitUntilHidden(cancel);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden and shown again", "hidden for good"}));
}

TEST_F(QtEvents, NestedWaitsOnOneControlEndInnerFirst) {
    std::vector<std::string> log;
    Post([&] {
        // A second command opens inside the first and waits as well.
        Post([&] {
            log.push_back("hide");
            cancel.SetVisible(false);
        });
        // This inner wait runs inside an event that the outer wait is handling. The one hiding
        // satisfies both, but the outer wait resumes only once this event has returned to it.
        platform::WaitUntilHidden(cancel);
        log.push_back("inner wait ended");
    });
    platform::WaitUntilHidden(cancel);
    log.push_back("outer wait ended");
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "inner wait ended", "outer wait ended"}));
}

struct UnloadWitness {
    // The text goes to stderr because that is the output the exit test matches against.
    ~UnloadWitness() { std::fputs("a destructor ran\n", stderr); }
};

TEST_F(QtEvents, EndProgramEndsAtOnceWithoutDestructorsOrClosing) {
    // The child process runs this test again; it writes where the parent reads.
    setenv("CRUMBSWEEP_END_PROGRAM_FILE",
           (std::filesystem::temp_directory_path() /
            ("crumbsweep-end-program-" + std::to_string(static_cast<long>(getpid()))))
               .c_str(),
           0);
    // The path is read back and not built again: a child that reruns the test has another process
    // id, and the final 0 given to setenv keeps the value it inherited from the parent.
    const std::filesystem::path written = std::getenv("CRUMBSWEEP_END_PROGRAM_FILE");
    EXPECT_EXIT(
        {
            window.OnUnload = [] { std::fputs("the window was unloaded\n", stderr); };
            window.Show();
            UnloadWitness witness;
            // Buffered output still reaches its file.
            std::FILE* file = std::fopen(std::getenv("CRUMBSWEEP_END_PROGRAM_FILE"), "w");
            std::fputs("buffered", file);
            platform::EndProgram();
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::Not(::testing::HasSubstr("destructor")),
                         ::testing::Not(::testing::HasSubstr("unloaded"))));
    // The child never closes or flushes the file itself, so finding the text here shows that the
    // buffers were written out as the program ended.
    std::ifstream in(written);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "buffered");
    std::filesystem::remove(written);
}

}  // namespace
