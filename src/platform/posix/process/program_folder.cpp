#include "platform/posix/process/program_folder.h"

#include <filesystem>
#include <system_error>

// The catalogues' folder as seen from the program's folder, set by the build
// from the installation's layout (and kept alike in the build tree).
#ifndef CRUMBSWEEP_CATALOGUES_FROM_PROGRAM
#define CRUMBSWEEP_CATALOGUES_FROM_PROGRAM "../share/crumbsweep/translations"
#endif

namespace platform::posix {

std::string CatalogueFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return {};
    }
    return (program.parent_path() / CRUMBSWEEP_CATALOGUES_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace platform::posix
