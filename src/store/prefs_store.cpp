#include "app/globals.h"

// Placeholder until the preferences store lands.
namespace Globals {
void SavePrefs() {}
void LoadPrefs() {}
}  // namespace Globals
