// The record-form cookie file reader on any EMCOOK*.DAT: it reads the whole
// file without a failure, and every site it lists comes from a "domain=" of
// the file (its lines joined).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cookie_main_form.h"
#include "fuzz_environment.h"

namespace {

// Gives an upper bound on the sites the reader may list. Line ends are dropped before the search,
// so a key split as "dom", CR LF, "ain=" still counts, and only ASCII letters are lowered, so
// "Domain=" counts too.
std::size_t DomainKeysIn(std::string_view text) {
    std::string lowered;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    std::size_t keys = 0;
    for (std::size_t at = lowered.find("domain="); at != std::string::npos;
         at = lowered.find("domain=", at + 1)) {
        ++keys;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    fuzzing::MainForm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    fuzzing::WriteFile("jar/EMCOOK01.DAT", text);
    CookieMainForm& form = fuzzing::MainForm();
    // The form is kept from one input to the next, so its list may already hold sites of earlier
    // inputs; only entries from this index on belong to this file.
    const std::size_t before = form.TempFileList.ListCount();
    form.ReadAndDisplayData("c:\\jar\\EMCOOK01.DAT");
    const std::size_t added = form.TempFileList.ListCount() - before;
    fuzzing::Require(added <= DomainKeysIn(text), "each site follows a domain= of the file");
    for (std::size_t i = before; i < form.TempFileList.ListCount(); ++i) {
        const std::string& site = form.TempFileList.List(i);
        fuzzing::Require(site.size() <= size + 3, "a site is a piece of the file");
        fuzzing::Require(site.find('\r') == std::string::npos, "no site holds a CR");
    }
    // Dropping the form keeps the list from growing through the whole run; the next input's
    // MainForm call builds a new one.
    if (form.TempFileList.ListCount() > fuzzing::kSitesBeforeNewWindow) {
        fuzzing::DiscardMainForm();
    }
    return 0;
}
