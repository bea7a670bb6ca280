#pragma once
// Events in the user's time, for tests: actions that run inside the program's
// own yields and waits, as a click would, without any sleeping. Each hook is
// a zero-interval timer, so it is looked at on every pass of the event loop.

#include <functional>
#include <memory>
#include <vector>

#include "platform/window.h"

namespace testing_support {

class EventHooks {
  public:
    EventHooks() = default;
    EventHooks(const EventHooks&) = delete;
    EventHooks& operator=(const EventHooks&) = delete;

    // Runs action once, at the first pass of the event loop at which ready()
    // holds (hooks may be added from inside an action, for nested events).
    void When(std::function<bool()> ready, std::function<void()> action) {
        auto timer = std::make_unique<platform::Timer>(0);
        platform::Timer* self = timer.get();
        timer->OnTimer = [self, ready = std::move(ready), action = std::move(action)] {
            if (ready()) {
                self->SetEnabled(false);
                action();
            }
        };
        timer->SetEnabled(true);
        timers_.push_back(std::move(timer));
    }

    // Runs action once, at the next pass of the event loop.
    void Next(std::function<void()> action) {
        When([] { return true; }, std::move(action));
    }

    // Runs action at every pass of the event loop while the hooks live.
    void Always(std::function<void()> action) {
        auto timer = std::make_unique<platform::Timer>(0);
        timer->OnTimer = std::move(action);
        timer->SetEnabled(true);
        timers_.push_back(std::move(timer));
    }

  private:
    std::vector<std::unique_ptr<platform::Timer>> timers_;
};

}  // namespace testing_support
