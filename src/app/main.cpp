#include "app/cookie_main_form.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    platform::Application application(argc, argv, "Crumbsweep");
    CookieMainForm mainForm;
    platform::EndOnSignals([&mainForm] { mainForm.Form.Unload(); });
    mainForm.Form_Load();
    return application.Run();
}
