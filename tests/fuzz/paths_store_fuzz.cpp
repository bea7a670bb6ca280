// LoadPaths on any Paths.txt: it ends, fills no more than the list's slots and
// says whether it loaded a path; what it loaded is saved and loaded back the
// same (an empty path aside: the scrambled form has no empty path line).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "fuzz_environment.h"
#include "memory_files.h"
#include "store/line_scrambler.h"

namespace {

const std::string kPathsFile = "c:\\work\\Paths.txt";

// The entries in use after a load, where the load left them.
std::span<const std::string> Load() {
    Globals::ResetForTests();
    Globals::PathsFile = kPathsFile;
    const bool loaded = Globals::LoadPaths();
    fuzzing::Require(
        Globals::CookieFileCount >= 0 &&
            static_cast<std::size_t>(Globals::CookieFileCount) <= Globals::kCookieFileSlots,
        "the count stays within the slots");
    fuzzing::Require(loaded == (Globals::CookieFileCount > 0),
                     "LoadPaths says whether a path was loaded");
    return std::span<const std::string>(Globals::CookieFiles)
        .first(static_cast<std::size_t>(Globals::CookieFileCount));
}

// Whether both hold the same paths in the same order, empty ones passed over.
bool SameBesidesEmpty(std::span<const std::string> left, std::span<const std::string> right) {
    const auto nonEmpty = [](const std::string& path) { return !path.empty(); };
    auto l = std::find_if(left.begin(), left.end(), nonEmpty);
    auto r = std::find_if(right.begin(), right.end(), nonEmpty);
    while (l != left.end() && r != right.end() && *l == *r) {
        l = std::find_if(l + 1, left.end(), nonEmpty);
        r = std::find_if(r + 1, right.end(), nonEmpty);
    }
    return l == left.end() && r == right.end();
}

}  // namespace

// Every damaged path line is a Failure thrown and caught, and after each throw
// AddressSanitizer sweeps the whole fake stack it keeps to catch uses of a
// returned frame: 1 MiB of it per size of frame by default, a fifth of this
// target's time. 64 KiB holds frames far deeper than the target's calls go
// (the options in $ASAN_OPTIONS still hold over this).
extern "C" const char* __asan_default_options() {
    return "max_uar_stack_size_log=16";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    // The scrambler's yield per character would make every input wait on the
    // event loop; here there are no window events to let in.
    Globals::SetScramblerYield([] {});
    fuzzing::MainForm();
    fuzzing::RequireMemoryFiles(kPathsFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::PutMemoryFile(kPathsFile, fuzzing::AsText(data, size));
    const std::span<const std::string> firstLoad = Load();
    if (firstLoad.empty()) {
        return 0;
    }
    // Kept: the next load refills the same slots.
    const std::vector<std::string> loaded(firstLoad.begin(), firstLoad.end());
    const int boxesBefore = fuzzing::BoxesShown();
    Globals::SavePaths();
    fuzzing::Require(fuzzing::BoxesShown() == boxesBefore, "the list is saved without a message");
    fuzzing::Require(SameBesidesEmpty(Load(), loaded), "a saved list loads back the same");
    return 0;
}
