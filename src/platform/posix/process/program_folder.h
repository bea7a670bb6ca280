#pragma once
// Where the running program's own files are.

#include <string>

namespace platform::posix {

// The program's catalogues: the installed share/crumbsweep/translations beside
// the running program's bin folder, as laid out at build time; empty when the
// running program cannot be found.
std::string CatalogueFolder();

}  // namespace platform::posix
