// Any bytes as a browser cookie store named cookies.sqlite: telling whether it
// is one and reading its rows never fails, never ends the program and leaves
// no copy behind; every site is a text of at most 1 MiB taken from the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/cookie_main_form.h"
#include "cutting/cookie_kinds.h"
#include "fuzz_environment.h"
#include "platform/database.h"
#include "platform/testing_hooks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    fuzzing::MainForm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::AsText(data, size);
    platform::BytesHoldTable(bytes, kCookieTables);
    platform::ReadColumnOfBytes(bytes, kCookieTables, [size](std::string_view site) {
        fuzzing::Require(site.size() <= size && site.size() <= platform::kDatabaseValueLimit,
                         "a value is a piece of the file");
    });

    fuzzing::WriteFile("store/cookies.sqlite", bytes);
    const std::string path = "c:\\store\\cookies.sqlite";
    const bool confirmed = platform::IsDatabaseWithTable(path, kCookieTables);
    fuzzing::Require(!confirmed || platform::BytesHoldTable(bytes, kCookieTables),
                     "the file is confirmed as its bytes are");
    CookieMainForm& form = fuzzing::MainForm();
    const std::size_t before = form.TempFileList.ListCount();
    const bool handedOver = form.ReadAndDisplayData(path);
    fuzzing::Require(handedOver || form.TempFileList.ListCount() == before,
                     "sites come only from rows");
    for (std::size_t i = before; i < form.TempFileList.ListCount(); ++i) {
        fuzzing::Require(form.TempFileList.List(i).size() <= size, "a site is a piece of the file");
    }
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        fuzzing::Require(!entry.path().filename().string().starts_with(".crumbsweep-copy-"),
                         "the private copy is removed");
    }
    if (form.TempFileList.ListCount() > fuzzing::kSitesBeforeNewWindow) {
        fuzzing::DiscardMainForm();
    }
    return 0;
}
