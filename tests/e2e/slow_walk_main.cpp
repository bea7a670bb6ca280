// The program as it ships, with every pass of the event loop made slower while
// the progress dialog is shown: a walk of a small tree then lasts long enough
// for an end-to-end test to act on the dialog while it runs.
#include <chrono>
#include <thread>

#include "app/cookie_main_form.h"
#include "discovery/pct_complete.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "platform/window.h"

namespace {
constexpr auto kDelayPerPass = std::chrono::milliseconds(25);
}

int main(int argc, char** argv) {
    platform::UseUsersLanguage(CRUMBSWEEP_BUILD_CATALOGUES);
    platform::Application application(argc, argv, "Crumbsweep");
    CookieMainForm mainForm;
    // Ticks at every yield of a walk (each folder); made before Form_Load so
    // that it runs for the walks of a first start as well.
    platform::Timer slowWalk(1);
    slowWalk.OnTimer = [] {
        if (PctComplete::Instance().Form.Visible()) {
            std::this_thread::sleep_for(kDelayPerPass);
        }
    };
    slowWalk.SetEnabled(true);
    mainForm.Form_Load();
    return application.Run();
}
