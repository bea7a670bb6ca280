#pragma once
// Events in the user's time, for tests: actions that run inside the program's
// own yields and waits, as a click would, without any sleeping. A hook is an
// event waiting in the queue that, until its moment comes, queues itself
// again, so it is looked at once on every pass of the event loop.

#include <functional>
#include <memory>

#include "platform/events.h"

namespace testing_support {

class EventHooks {
  public:
    EventHooks() = default;
    ~EventHooks() { *alive_ = false; }
    EventHooks(const EventHooks&) = delete;
    EventHooks& operator=(const EventHooks&) = delete;

    // Runs action once, at the first pass of the event loop at which ready()
    // holds (hooks may be added from inside an action, for nested events).
    void When(std::function<bool()> ready, std::function<void()> action) {
        Repeat(std::make_shared<std::function<bool()>>(
            [ready = std::move(ready), action = std::move(action)] {
                if (!ready()) {
                    return true;
                }
                action();
                return false;
            }));
    }

    // Runs action once, at the next pass of the event loop.
    void Next(std::function<void()> action) {
        When([] { return true; }, std::move(action));
    }

    // Runs action at every pass of the event loop while the hooks live.
    void Always(std::function<void()> action) {
        Repeat(std::make_shared<std::function<bool()>>([action = std::move(action)] {
            action();
            return true;
        }));
    }

  private:
    // Runs step at the next pass, and again at each pass after while it says so.
    void Repeat(std::shared_ptr<std::function<bool()>> step) { Repeat(alive_, std::move(step)); }
    static void Repeat(std::shared_ptr<bool> alive, std::shared_ptr<std::function<bool()>> step) {
        platform::PostEvent([alive, step] {
            if (*alive && (*step)()) {
                Repeat(alive, step);
            }
        });
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace testing_support
