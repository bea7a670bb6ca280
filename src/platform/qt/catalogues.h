#pragma once
// Inside the Qt back half: the catalogues of the user's language.

namespace platform::qt {

// Hands the loaded catalogues to the application object, so that the
// toolkit's own texts (the buttons of its boxes) are in the user's language
// too. Does nothing before the application object exists; the application
// calls it once it has made it.
void InstallCatalogues();

}  // namespace platform::qt
