#pragma once
// A main window whose data folder holds a keep list, and what a cut then
// shows and lists.

#include <string>
#include <vector>

#include "support/main_form_fixture.h"

namespace cutting_tests {

class KeepListTest : public testing_support::MainFormTest {
  protected:
    KeepListTest() { Globals::KeepFile = kKeepFile; }

    static constexpr const char* kKeepFile = "c:\\work\\Keep.txt";

    // Keep.txt holds lines (as written).
    void KeepSites(const std::string& lines) { drive.Write("work/Keep.txt", lines); }
    static void Know(const std::string& path) { ASSERT_TRUE(Globals::AppendCookieFile(path)); }

    // "Cut Cookies Now", expecting message as the pass's last box.
    void Cut(const std::string& message) {
        dialogs.ExpectMessage(message);
        form->MnuCut.Click();
    }

    // The entries appended to the domain list since the last call.
    std::vector<std::string> NewEntries() {
        const std::vector<std::string>& all = form->TempFileList.Items();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

  private:
    std::size_t seen_ = 0;
};

}  // namespace cutting_tests
