#pragma once
// Inside the POSIX back half: how much the line reader reads at a time.

#include <cstddef>

namespace platform::posix {

inline constexpr std::size_t kReadBlockSize = 64 * 1024;

}  // namespace platform::posix
