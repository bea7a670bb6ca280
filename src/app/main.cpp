#include "app/cookie_main_form.h"
#include "platform/application.h"
#include "platform/events.h"

int main(int argc, char** argv) {
    platform::Application application(argc, argv, "Crumbsweep");
    CookieMainForm mainForm;
    platform::RunHandler("Starting Crumbsweep", [&] { mainForm.Form_Load(); });
    if (!mainForm.Form.Visible()) {
        mainForm.Form.Show();  // a start that failed early still leaves a window to quit
    }
    return application.Run();
}
