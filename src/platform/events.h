#pragma once
// The yield, the wait, and ending the program.

#include <functional>

namespace platform {

class Control;

// Lets the event loop handle the window events that are waiting, once, and
// returns. Costs microseconds when nothing waits. Any handler may run inside.
void DoEvents();

// Blocks in the event loop (handling events, not spinning) until the control's
// Visible property is false. Returns at once if it already is. Waits nest: an
// inner wait on the same control ends first, then the outer one.
void WaitUntilHidden(const Control& control);

// Queues action to run once on the window thread at a later pass of the event
// loop (a yield or a wait), as a click that is waiting would; an action posted
// by a posted action runs at the pass after. Plays the user's part in tests.
void PostEvent(std::function<void()> action);

// Ends the process at once: no caller resumes, no window destructor runs, no
// window receives a closing event. Files being replaced keep their old content.
[[noreturn]] void EndProgram();

}  // namespace platform
