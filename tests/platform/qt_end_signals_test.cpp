// Signals asking for the end are handed to the event loop: nothing of the
// program runs inside the signal handler.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/application.h"
#include "platform/events.h"

namespace {

constexpr int kRanInsideTheHandler = 3;
constexpr int kRanAtAYield = 4;
constexpr int kNeverRan = 5;

TEST(QtEndSignals, EachSignalReachesTheWindowThreadAtTheNextYield) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EXIT(
            {
                bool yielding = false;
                platform::EndOnSignals([&yielding] {
                    if (!platform::EndSignalReceived()) {
                        std::_Exit(kNeverRan);
                    }
                    std::_Exit(yielding ? kRanAtAYield : kRanInsideTheHandler);
                });
                std::raise(signal);
                yielding = true;
                platform::DoEvents();
                std::_Exit(kNeverRan);
            },
            ::testing::ExitedWithCode(kRanAtAYield), "")
            << sigabbrev_np(signal);
    }
}

}  // namespace
