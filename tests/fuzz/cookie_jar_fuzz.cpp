// The tab-separated cookie file reader on any Cookies.txt: it reads the whole
// file without a failure, lists at most one site per line, and no site holds
// a CR.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cookie_main_form.h"
#include "fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    fuzzing::MainForm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    fuzzing::WriteFile("jar/Cookies.txt", text);
    CookieMainForm& form = fuzzing::MainForm();
    const std::size_t before = form.TempFileList.ListCount();
    const bool listed = form.ReadAndDisplayData("c:\\jar\\Cookies.txt");
    const std::size_t added = form.TempFileList.ListCount() - before;
    const auto lineEnds = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
    fuzzing::Require(added <= lineEnds + 1, "at most one site per line");
    fuzzing::Require(added == 0 || listed, "a file that listed a site says it held cookies");
    for (std::size_t i = before; i < form.TempFileList.ListCount(); ++i) {
        const std::string& site = form.TempFileList.List(i);
        fuzzing::Require(site.find('\r') == std::string::npos, "no site holds a CR");
    }
    if (form.TempFileList.ListCount() > fuzzing::kSitesBeforeNewWindow) {
        fuzzing::DiscardMainForm();
    }
    return 0;
}
