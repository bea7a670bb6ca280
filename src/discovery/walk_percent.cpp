/*
 * Divides in whole numbers, then lets the remainder decide the rounding.
 */
#include "discovery/walk_percent.h"

#include <cstdint>

std::int16_t WalkPercent(std::size_t index, std::size_t count) {
    // Keeps the divisor below from being zero.
    if (count < 2) {
        return 0;
    }
    // Exact in integers: no floating-point step can move a half.
    const std::uint64_t numerator = static_cast<std::uint64_t>(index) * 100;
    const std::uint64_t divisor = count - 1;
    std::uint64_t percent = numerator / divisor;
    const std::uint64_t twiceRemainder = 2 * (numerator % divisor);
    // With count 9, index 1 (12.5) stays 12 and index 3 (37.5) becomes 38.
    if (twiceRemainder > divisor || (twiceRemainder == divisor && percent % 2 == 1)) {
        ++percent;
    }
    return static_cast<std::int16_t>(percent);
}
