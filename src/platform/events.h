#pragma once
// The yield, the wait, running a handler, and ending the program.

#include <functional>
#include <string>

namespace platform {

class Control;

// Lets the event loop handle the window events that are waiting, once, and
// returns. Costs microseconds when nothing waits. Any handler may run inside.
void DoEvents();

// Blocks in the event loop (handling events, not spinning) until the control's
// Visible property is false. Returns at once if it already is. Waits nest: an
// inner wait on the same control ends first, then the outer one.
void WaitUntilHidden(const Control& control);

// Runs an event handler as the event loop runs each of them: an exception
// that escapes it (memory running out, above all) ends that handler only, and
// one box titled with the application's title says what could not be done —
// `task` names it ("\"Cut Cookies Now\"", "Scheduled cutting"). The program
// goes on. Every control calls its handler through this when the user or the
// toolkit raises the event; the handler's own Click() or Tick() does not.
void RunHandler(const std::string& task, const std::function<void()>& handler);

// Ends the process at once: no caller resumes, no window destructor runs, no
// window receives a closing event. Files being replaced keep their old content.
[[noreturn]] void EndProgram();

}  // namespace platform
