#pragma once
// The one failure type of the program. Every platform operation that can go
// wrong throws it; program code catches it only where a failure is expected.

#include <stdexcept>
#include <string>

namespace platform {

class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace platform
