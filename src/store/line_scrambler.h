#pragma once
// The key of the line scrambler (EncodeLine and DecodeLine, app/globals.h),
// and the yield it makes once per character.

#include <string_view>

namespace Globals {

// 33 lowercase ASCII letters and digits, fixed for every run: a store file
// written by one run is read by the next, so this must never change.
inline constexpr std::string_view ScrambleKey = "k3v9qz7mx2wb5hn8rt4jc6pd1fs0gylae";

// What the scrambler calls once per character it scrambles or unscrambles:
// platform::DoEvents, so that the window stays alive during a long save. Only
// the fuzz targets replace it (with a yield that does nothing: they have no
// window events to let in, and need thousands of inputs a second). Gives the
// yield it replaces.
using ScramblerYield = void (*)();
ScramblerYield SetScramblerYield(ScramblerYield yield);

}  // namespace Globals
