#pragma once
// The percentage the drive walk shows at a top-level folder.

#include <cstddef>
#include <cstdint>

// index × 100 / (count − 1), rounded to the nearest whole number with a half
// going to the even neighbour: 0 at the first folder, 100 at the last. A root
// with a single folder shows 0 for it (it is the first; the walk goes on into it).
std::int16_t WalkPercent(std::size_t index, std::size_t count);
