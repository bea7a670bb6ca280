#include "app/globals.h"

// Placeholder until the cookie file list store lands.
namespace Globals {
void SavePaths() {}
bool LoadPaths() { return false; }
}  // namespace Globals
