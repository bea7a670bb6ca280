#pragma once
// Start and run the windowing toolkit; the signals that ask the program to end.

#include <functional>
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

// From now on SIGTERM, SIGHUP and SIGINT no longer end the process: each is
// handed to the event loop, which runs onEndSignal on the window thread at its
// next pass (a yield or a modal box included). The signal handler only writes
// a byte to a pipe. Called by the program once its main window exists; a
// later call replaces onEndSignal. Without a call the signals keep their usual
// effect. A signal the process was started ignoring (nohup's SIGHUP, the
// SIGINT of a command a script starts with "&") stays ignored: the system
// drops it while ignored, so honouring it at one moment of the start and not
// at the next would make its effect depend on timing alone.
void EndOnSignals(std::function<void()> onEndSignal);

// True once one of those signals has been handed to the program: nobody may be
// at the screen to answer a box.
bool EndSignalReceived();

// True when windows would reach a user: a desktop session (X11 or Wayland) is
// named in the environment and the toolkit is not told to draw off screen.
bool DisplayAvailable();

}  // namespace platform
