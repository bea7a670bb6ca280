// LoadPrefs on any CPrefs.txt, plain or scrambled (the first byte chooses): it
// ends; when it shows a message it has reset both values to their defaults;
// and the values it leaves are saved and loaded back the same, silently.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/testing_hooks.h"
#include "fuzz_environment.h"
#include "memory_files.h"
#include "store/line_scrambler.h"

namespace {

const std::string kPrefsFile = "c:\\work\\CPrefs.txt";

struct Prefs {
    std::int16_t cutPeriod;
    bool autoCut;
    bool operator==(const Prefs&) const = default;
};

// The window and the values as a start-up finds them, before LoadPrefs.
void StartFresh(bool scrambled) {
    CookieMainForm& form = fuzzing::MainForm();
    form.CutTimer.SetEnabled(false);
    form.MnuSchedule.SetChecked(false);
    form.MnuAutoCut.SetChecked(false);
    Globals::ResetForTests();
    Globals::PrefsFile = kPrefsFile;
    Globals::Scrambled = scrambled;
}

// The values LoadPrefs leaves, and whether it showed a message.
std::pair<Prefs, bool> Load() {
    const int boxesBefore = fuzzing::BoxesShown();
    Globals::LoadPrefs();
    const Prefs prefs{Globals::CutPeriod, Globals::AutoCut};
    const bool reset = fuzzing::BoxesShown() != boxesBefore;
    fuzzing::Require(!reset || prefs == Prefs{0, true}, "a message means the defaults");
    fuzzing::Require(!prefs.autoCut || fuzzing::MainForm().MnuAutoCut.Checked(),
                     "cutting on start-up carries its check mark");
    return {prefs, reset};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    // The scrambler's yield per character would make every input wait on the
    // event loop; here there are no window events to let in.
    Globals::SetScramblerYield([] {});
    fuzzing::MainForm();
    fuzzing::RequireMemoryFiles(kPrefsFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool scrambled = (data[0] & 1) != 0;
    fuzzing::PutMemoryFile(kPrefsFile, fuzzing::AsText(data + 1, size - 1));
    StartFresh(scrambled);
    const Prefs loaded = Load().first;

    Globals::SavePrefs();
    StartFresh(scrambled);
    const auto [reloaded, reset] = Load();
    fuzzing::Require(!reset && reloaded == loaded, "saved preferences load back the same");
    return 0;
}
