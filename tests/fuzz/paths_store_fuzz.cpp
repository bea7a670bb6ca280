// LoadPaths on any Paths.txt: it ends, fills no more than the list's slots and
// says whether it loaded a path; what it loaded is saved and loaded back the
// same (an empty path aside: the scrambled form has no empty path line).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "fuzz_environment.h"
#include "store/line_scrambler.h"

namespace {

const std::string kPathsFile = "c:\\work\\Paths.txt";

// The entries in use after a load.
std::vector<std::string> Load() {
    Globals::ResetForTests();
    Globals::PathsFile = kPathsFile;
    const bool loaded = Globals::LoadPaths();
    fuzzing::Require(
        Globals::CookieFileCount >= 0 &&
            static_cast<std::size_t>(Globals::CookieFileCount) <= Globals::kCookieFileSlots,
        "the count stays within the slots");
    fuzzing::Require(loaded == (Globals::CookieFileCount > 0),
                     "LoadPaths says whether a path was loaded");
    return {Globals::CookieFiles.begin(), Globals::CookieFiles.begin() + Globals::CookieFileCount};
}

std::vector<std::string> WithoutEmpty(std::vector<std::string> paths) {
    paths.erase(std::remove(paths.begin(), paths.end(), std::string()), paths.end());
    return paths;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    // The scrambler's yield per character would make every input wait on the
    // event loop; here there are no window events to let in.
    Globals::SetScramblerYield([] {});
    fuzzing::MainForm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("work/Paths.txt", fuzzing::AsText(data, size));
    const std::vector<std::string> loaded = Load();
    if (loaded.empty()) {
        return 0;
    }
    const int boxesBefore = fuzzing::BoxesShown();
    Globals::SavePaths();
    fuzzing::Require(fuzzing::BoxesShown() == boxesBefore, "the list is saved without a message");
    fuzzing::Require(WithoutEmpty(Load()) == WithoutEmpty(loaded),
                     "a saved list loads back the same");
    return 0;
}
