#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/files.h"

namespace {

std::string WithTrailingBackslash(std::string directory) {
    if (directory.empty() || directory.back() != '\\') {
        directory += '\\';
    }
    return directory;
}

}  // namespace

void CookieMainForm::Form_Load() {
    const std::string directory = WithTrailingBackslash(platform::WorkingDirectory());
    Globals::PrefsFile = directory + "CPrefs.txt";
    Globals::PathsFile = directory + "Paths.txt";
    Globals::CenterForm(Form);
    ShowCookieInfo();
    Form.Show();
    StartupSequence();
}
