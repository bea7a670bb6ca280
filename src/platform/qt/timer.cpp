/*
 * Runs OnTimer at a fixed interval from a QTimer held by an owning handle. A timeout goes through
 * RunHandler, with a standard task text when Task is empty, to Tick.
 */
#include <QTimer>

#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"

namespace platform {

namespace {

QTimer& TimerOf(const detail::WidgetHandle& handle) {
    return *handle.As<QTimer>();
}

}  // namespace

Timer::Timer(int intervalMs) : interval_(intervalMs), timer_(detail::Owning(new QTimer)) {
    QTimer& timer = TimerOf(*timer_);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
        RunHandler(Task.empty() ? Shown(platform_texts::kTimedTask) : Task, [this] { Tick(); });
    });
}

Timer::~Timer() = default;

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    QTimer& timer = TimerOf(*timer_);
    if (enabled) {
        // start() on a running QTimer would begin the interval anew, so enabling twice leaves the
        // current countdown alone.
        if (!timer.isActive()) {
            timer.start();
        }
    } else {
        timer.stop();
    }
}

void Timer::Tick() {
    if (enabled_ && OnTimer) {
        OnTimer();
    }
}

}  // namespace platform
