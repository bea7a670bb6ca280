#pragma once
// What the tests and the fuzz targets use to reset and steer the program's
// parts, and the program itself never does. Only tests/ and bench/ include it
// (and the sources that define what it declares); the platform's own are in
// platform/testing_hooks.h.

namespace Globals {

// Every item of globals.h back to its value at program start (tests call this
// between cases).
void ResetForTests();

// What the scrambler calls once per character it scrambles or unscrambles:
// platform::DoEvents, so that the window stays alive during a long save. Only
// the fuzz targets replace it (with a yield that does nothing: they have no
// window events to let in, and need thousands of inputs a second). Gives the
// yield it replaces.
using ScramblerYield = void (*)();
ScramblerYield SetScramblerYield(ScramblerYield yield);

}  // namespace Globals

// The next PctComplete::Instance() makes a new dialog.
void DestroyPctCompleteForTests();
