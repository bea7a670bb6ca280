#pragma once
// Start and run the windowing toolkit.

#include <string>

namespace platform {

// Where the windows of a run go. Screen::None is for commands that work
// without any display: the toolkit draws off screen (nothing is ever shown,
// no X server or Wayland compositor is needed) and keeps its own notices off
// stderr.
enum class Screen { Desktop, None };

// Creates the toolkit's application object; must be called once, before any
// window or control is made. argc/argv are passed on to the toolkit.
// applicationTitle is the default title of boxes that carry no title of their own.
class Application {
  public:
    Application(int& argc, char** argv, const std::string& applicationTitle,
                Screen screen = Screen::Desktop);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the program ends; returns the exit code.
    int Run();
};

// True when windows would reach a user: a desktop session (X11 or Wayland) is
// named in the environment and the toolkit is not told to draw off screen.
bool DisplayAvailable();

}  // namespace platform
