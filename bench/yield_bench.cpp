// What the yield and the wait cost: DoEvents with nothing waiting, and the
// processor time a WaitUntilHidden takes while the user does nothing.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/window.h"

namespace {

double NanosecondsPerYield(int yields) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < yields; ++i) {
        platform::DoEvents();
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / yields;
}

// Waits until a timer hides the label after waitMs; gives the share of one
// processor that the wait used.
double ProcessorShareWhileWaiting(platform::Window& window, int waitMs) {
    platform::Label label(window, platform::Rect{0, 0, 50, 17}, "waiting");
    platform::Timer hide(waitMs);
    hide.OnTimer = [&] {
        hide.SetEnabled(false);
        label.SetVisible(false);
    };
    hide.SetEnabled(true);
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    platform::WaitUntilHidden(label);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    return cpu / wall.count();
}

}  // namespace

int main(int argc, char** argv) {
    platform::Application application(argc, argv, "Crumbsweep");
    platform::Window window(platform::WindowStyle::Main, 442, 413, "Crumbsweep");
    window.Show();
    NanosecondsPerYield(1000);  // warm up

    for (int round = 1; round <= 3; ++round) {
        std::printf("yield with nothing waiting: %.0f ns (round %d)\n", NanosecondsPerYield(100000),
                    round);
    }
    std::printf("processor share of a 2 s wait: %.1f %%\n",
                100.0 * ProcessorShareWhileWaiting(window, 2000));
    return 0;
}
