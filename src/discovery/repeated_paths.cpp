/*
 * Closes up the global list of cookie files in place, in one pass, comparing paths by their
 * upper-case form.
 */
#include "discovery/repeated_paths.h"

#include <string>
#include <unordered_set>

#include "app/globals.h"

namespace {

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

void RemoveRepeatedCookieFiles() {
    const std::size_t count =
        Globals::CookieFileCount > 0 ? static_cast<std::size_t>(Globals::CookieFileCount) : 0;
    std::unordered_set<std::string> seen;
    std::size_t kept = 0;
    // kept never passes i, so no unread entry is overwritten: "A", "a", "B" moves "B" to index 1
    // and ends with a count of 2.
    for (std::size_t i = 0; i < count; ++i) {
        if (seen.insert(UpperCase(Globals::CookieFiles[i])).second) {
            if (kept != i) {
                Globals::CookieFiles[kept] = std::move(Globals::CookieFiles[i]);
            }
            ++kept;
        }
    }
    // Empties the places beyond the new count, which still hold repeats or moved-from strings.
    for (std::size_t i = kept; i < count; ++i) {
        Globals::CookieFiles[i].clear();
    }
    Globals::CookieFileCount = static_cast<std::int16_t>(kept);
}
