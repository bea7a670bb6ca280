/*
 * Reduces a drive list entry to a root path ending in a backslash.
 */
#include "discovery/drive_root.h"

std::string RootPathOf(const std::string& designation) {
    const std::size_t colon = designation.find(':');
    const std::string drive = colon == std::string::npos ? "" : designation.substr(0, colon + 1);
    return drive + "\\";
}
