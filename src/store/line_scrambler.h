#pragma once
// The key of the line scrambler (EncodeLine and DecodeLine, app/globals.h).

#include <string_view>

namespace Globals {

// 33 lowercase ASCII letters and digits, fixed for every run: a store file
// written by one run is read by the next, so this must never change.
inline constexpr std::string_view ScrambleKey = "k3v9qz7mx2wb5hn8rt4jc6pd1fs0gylae";

}  // namespace Globals
