#pragma once
// Turning text into a number: spaces, tabs and line feeds are ignored wherever
// they stand, and the longest beginning of what remains that forms a decimal
// number (optional sign, digits, then an optional point and digits) gives the
// value; anything else, the empty text included, gives 0.

#include <optional>
#include <string_view>

double ReadNumber(std::string_view text);

// The value brought to the nearest whole number, a half going to the even
// neighbour; nullopt when that lies outside the signed 16-bit range.
std::optional<short> RoundToInt16(double value);
