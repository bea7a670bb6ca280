#include "app/globals.h"

// Placeholder until the line scrambler lands.
namespace Globals {
std::string EncodeLine(std::string text) { return text; }
std::string DecodeLine(std::string text) { return text; }
}  // namespace Globals
