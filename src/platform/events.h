#pragma once
// The yield, the wait, and ending the program.

namespace platform {

class Control;

// Lets the event loop handle the window events that are waiting, once, and
// returns. Costs microseconds when nothing waits. Any handler may run inside.
void DoEvents();

// Blocks in the event loop (handling events, not spinning) until the control's
// Visible property is false. Returns at once if it already is. Waits nest: an
// inner wait on the same control ends first, then the outer one.
void WaitUntilHidden(const Control& control);

// Ends the process at once: no caller resumes, no window destructor runs, no
// window receives a closing event. Files being replaced keep their old content.
[[noreturn]] void EndProgram();

}  // namespace platform
