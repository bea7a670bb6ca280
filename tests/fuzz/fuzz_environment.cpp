/*
 * Gives the fuzz targets one shared world: a temporary folder serving as drive c, an application
 * without a visible screen, and a main form that is built on demand. SetUp has to run before a
 * form is made or a file is written, because it sets the folder and the drive table that both rely
 * on. Dialogs are answered in code, so no input waits for a user. A broken rule ends the process
 * through Require.
 */
#include "fuzz_environment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/testing_hooks.h"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

fs::path base;
std::string driveRoot;
int boxesShown = 0;
std::unique_ptr<CookieMainForm> form;

// Yes/no questions get No, other messages get Ok and input boxes get an empty text; each one is
// counted.
class AnsweringHandler : public platform::DialogHandler {
  public:
    platform::Answer Message(const platform::MessageRequest& request) override {
        ++boxesShown;
        return request.buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                           : platform::Answer::Ok;
    }
    std::string Input(const platform::InputRequest&) override {
        ++boxesShown;
        return {};
    }
};

// mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a NUL.
fs::path MakeUniqueFolder() {
    std::string pattern = (fs::temp_directory_path() / "crumbsweep-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return fs::path(buffer.data());
}

void RemoveBase() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
}

}  // namespace

// The environment is set before the application is constructed, since Qt picks its platform plugin
// at that point. Exit handlers run in reverse order of registration: the form goes first, then the
// statics made here, and the folder after them.
void SetUp() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    base = MakeUniqueFolder();
    std::atexit(RemoveBase);
    fs::create_directories(base / "home" / ".config");
    fs::create_directories(base / "c" / "work");
    setenv("HOME", (base / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base / "home" / ".config").c_str(), 1);
    fs::current_path(base / "c" / "work");
    driveRoot = (base / "c").string();
    platform::SetDrives(platform::DriveTable({{'c', driveRoot}}));

    // Kept for the whole run: the toolkit must outlive every window.
    static int argc = 1;
    static char name[] = "crumbsweep-fuzz";
    static char* argv[] = {name, nullptr};
    static platform::Application application(argc, argv, "Crumbsweep");
    static AnsweringHandler handler;
    platform::SetDialogHandler(&handler);
    std::atexit(DiscardMainForm);  // runs before the toolkit ends
}

const std::string& DriveRoot() {
    return driveRoot;
}

// The path must be relative, as an absolute one would replace the base when joined. Earlier
// content is truncated, so a shorter input leaves no tail of the last one.
void WriteFile(std::string_view relative, std::string_view bytes) {
    const fs::path path = base / "c" / fs::path(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the input file could be written");
}

// The reference holds until DiscardMainForm; the call after that builds a new form.
CookieMainForm& MainForm() {
    if (!form) {
        form = std::make_unique<CookieMainForm>();
    }
    return *form;
}

void DiscardMainForm() {
    form.reset();
}

int BoxesShown() {
    return boxesShown;
}

// Unlike assert, this also checks in builds that define NDEBUG; the abort is what the fuzzer
// reports as a crash.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz target: this does not hold: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzzing
