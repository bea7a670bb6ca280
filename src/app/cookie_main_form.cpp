#include "app/cookie_main_form.h"

#include "app/globals.h"
#include "app/main_form_registry.h"
#include "cutting/cookie_kinds.h"

using platform::Alignment;
using platform::Rect;

namespace {
constexpr int kInnerWidth = 442;
constexpr int kInnerHeight = 413;
}  // namespace

CookieMainForm::CookieMainForm()
    : Form(platform::WindowStyle::Main, kInnerWidth, kInnerHeight, "Crumbsweep"),
      CutTimer(60000),
      WelcomeFrame(Form, Rect{8, 0, 425, 81}, false),
      FindDrive(WelcomeFrame, Rect{232, 16, 185, 21}, false),
      OKButton(WelcomeFrame, Rect{232, 48, 129, 25}, "Search Selected Drive", false),
      CancelButton(WelcomeFrame, Rect{368, 48, 49, 25}, "Cancel", false),
      Label1(WelcomeFrame, Rect{8, 40, 217, 37},
             "Please search each drive that may contain cookies.  These can be any fixed drive(s).",
             Alignment::Left, false),
      NewUserLabel(WelcomeFrame, Rect{8, 16, 137, 17}, "Start the search here", Alignment::Left,
                   false),
      NewUserTimer(500),
      CookieInfoText(Form, Rect{8, 216, 425, 169}),
      DunmoralPicture(Form, Rect{8, 0, 425, 81}, false),
      Label4(DunmoralPicture, Rect{320, 0, 97, 17}, "Dunmoral Software", Alignment::Right),
      FindFile(WalkPattern()),
      TempFileList(Form, Rect{8, 104, 425, 82}),
      CookieNumberLabel(Form, Rect{248, 392, 177, 17}, "", Alignment::Right),
      Label3(Form, Rect{8, 200, 129, 17}, "Some Cookie Information:"),
      Label2(Form, Rect{8, 88, 177, 17}, "Notes found on where you've been:"),
      MnuFile(Form, "&File"),
      MnuSearch(MnuFile, "&Search Drives Now"),
      MnuExit(MnuFile, "E&xit", "Ctrl+Q"),
      MnuOptions(Form, "&Cutting Options"),
      MnuCut(MnuOptions, "&Cut Cookies Now"),
      MnuAutoCut(MnuOptions, "&Auto-Cut Cookies on Startup"),
      MnuSchedule(MnuOptions, "&Scheduled Cutting"),
      MnuKeep(MnuOptions, "Sites to &Keep\u2026"),
      MnuBrowser(MnuOptions, "&Browser"),
      MnuNetscape(MnuBrowser, "Navigator &1"),
      MnuMicrosoft(MnuBrowser, "Navigator &2"),
      MnuAbout(Form, "&About"),
      MnuDunmoral(MnuAbout, "&Dunmoral Software"),
      MnuDomains(TempFileList),
      MnuKeepSite(MnuDomains, "&Keep This Site") {
    Form.SetIcon(":/images/crumbsweep.png");
    DunmoralPicture.SetPicture(":/images/banner.png");
    Label4.SetTransparent(true);
    MnuBrowser.SetVisible(false);
    // The two switches are read as such from the start, before any mark is set.
    MnuAutoCut.SetCheckable();
    MnuSchedule.SetCheckable();

    TempFileList.SetAccessibleName(Label2.Caption());
    CookieInfoText.SetAccessibleName(Label3.Caption());
    FindDrive.SetAccessibleName("Drive to search");
    WelcomeFrame.SetAccessibleName("Search for cookie files");
    DunmoralPicture.SetAccessibleName("Crumbsweep banner");

    ConnectEvents();
    RegisterMainForm(this);
}

CookieMainForm::~CookieMainForm() {
    RegisterMainForm(nullptr);
}

void CookieMainForm::ConnectEvents() {
    Form.OnUnload = [this] { Form_Unload(); };
    CutTimer.OnTimer = [this] { CutTimer_Timer(); };
    CutTimer.Task = "Scheduled cutting";
    NewUserTimer.OnTimer = [this] { NewUserTimer_Timer(); };
    NewUserTimer.Task = "Blinking the search hint";
    FindDrive.OnChange = [this] { FindDrive_Change(); };
    OKButton.OnClick = [this] { OKButton_Click(); };
    CancelButton.OnClick = [this] { CancelButton_Click(); };
    MnuSearch.OnClick = [this] { MnuSearch_Click(); };
    MnuExit.OnClick = [this] { MnuExit_Click(); };
    MnuCut.OnClick = [this] { MnuCut_Click(); };
    MnuAutoCut.OnClick = [this] { MnuAutoCut_Click(); };
    MnuSchedule.OnClick = [this] { MnuSchedule_Click(); };
    MnuKeep.OnClick = [this] { MnuKeep_Click(); };
    MnuKeepSite.OnClick = [this] { MnuKeepSite_Click(); };
    MnuNetscape.OnClick = [this] { MnuNetscape_Click(); };
    MnuMicrosoft.OnClick = [this] { MnuMicrosoft_Click(); };
    MnuDunmoral.OnClick = [this] { MnuDunmoral_Click(); };
}
