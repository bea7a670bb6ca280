#pragma once
// A handler that runs nested inside every yield of the code under test: a
// timer without interval is due at every pass of the event loop, so each
// DoEvents() delivers one tick to it. No test waits for it.

#include <functional>
#include <utility>

#include "platform/window.h"

namespace store_testing {

class EventsDuringYield {
  public:
    explicit EventsDuringYield(std::function<void()> onTick = {}) : onTick_(std::move(onTick)) {
        timer_.OnTimer = [this] {
            ++ticks_;
            if (onTick_) {
                onTick_();
            }
        };
        timer_.SetEnabled(true);
    }
    ~EventsDuringYield() { timer_.SetEnabled(false); }
    EventsDuringYield(const EventsDuringYield&) = delete;
    EventsDuringYield& operator=(const EventsDuringYield&) = delete;

    int Ticks() const { return ticks_; }

  private:
    std::function<void()> onTick_;
    int ticks_ = 0;
    platform::Timer timer_{0};
};

}  // namespace store_testing
