/*
 * Builds the main window and routes its events. The constructor creates parents before the
 * controls and menus placed in them, finishes what the initialisers leave unset, connects the
 * handlers and last of all records the window for Globals::MainForm(); the destructor withdraws
 * that record. Each event reaches a member function of this same object through a lambda, so the
 * handlers work on the form's fields and on the shared Globals state. The stores are read later,
 * from Form_Load.
 */
#include "app/cookie_main_form.h"

#include "app/app_texts.h"
#include "app/globals.h"
#include "app/main_form_registry.h"
#include "app/program_box.h"
#include "cutting/cookie_kinds.h"
#include "discovery/discovery_texts.h"

using platform::Alignment;
using platform::Rect;
using platform::Shown;

namespace {
// The controls' rectangles are fixed against this size: the widest ones end at 8 + 425 = 433 of
// 442, and CookieNumberLabel ends at 392 + 17 = 409 of 413.
constexpr int kInnerWidth = 442;
constexpr int kInnerHeight = 413;
}  // namespace

// Members are constructed in the order the header declares them, so a parent such as WelcomeFrame
// must stay declared above OKButton, which takes it. WelcomeFrame and DunmoralPicture cover the
// same rectangle.
CookieMainForm::CookieMainForm()
    : Form(platform::WindowStyle::Main, kInnerWidth, kInnerHeight, kProgramName),
      CutTimer(60000),
      WelcomeFrame(Form, Rect{8, 0, 425, 81}, false),
      FindDrive(WelcomeFrame, Rect{232, 16, 185, 21}, false),
      OKButton(WelcomeFrame, Rect{232, 48, 129, 25}, Shown(discovery_texts::kSearchButton), false),
      CancelButton(WelcomeFrame, Rect{368, 48, 49, 25}, Shown(discovery_texts::kCancel), false),
      Label1(WelcomeFrame, Rect{8, 40, 217, 37}, Shown(discovery_texts::kSearchAdvice),
             Alignment::Left, false),
      NewUserLabel(WelcomeFrame, Rect{8, 16, 137, 17}, Shown(discovery_texts::kSearchHint),
                   Alignment::Left, false),
      NewUserTimer(500),
      CookieInfoText(Form, Rect{8, 216, 425, 169}),
      DunmoralPicture(Form, Rect{8, 0, 425, 81}, false),
      Label4(DunmoralPicture, Rect{320, 0, 97, 17}, Shown(app_texts::kBannerCaption),
             Alignment::Right),
      FindFile(WalkPattern()),
      TempFileList(Form, Rect{8, 104, 425, 82}),
      CookieNumberLabel(Form, Rect{248, 392, 177, 17}, "", Alignment::Right),
      Label3(Form, Rect{8, 200, 129, 17}, Shown(app_texts::kInformationCaption)),
      Label2(Form, Rect{8, 88, 177, 17}, Shown(app_texts::kSitesCaption)),
      MnuFile(Form, Shown(app_texts::kFileMenu)),
      MnuSearch(MnuFile, Shown(app_texts::kSearchItem)),
      MnuExit(MnuFile, Shown(app_texts::kExitItem), "Ctrl+Q"),
      MnuOptions(Form, Shown(app_texts::kOptionsMenu)),
      MnuCut(MnuOptions, Shown(app_texts::kCutItem)),
      MnuAutoCut(MnuOptions, Shown(app_texts::kAutoCutItem)),
      MnuSchedule(MnuOptions, Shown(app_texts::kScheduleItem)),
      MnuKeep(MnuOptions, Shown(app_texts::kKeepItem)),
      MnuBrowser(MnuOptions, Shown(app_texts::kBrowserMenu)),
      MnuNetscape(MnuBrowser, Shown(app_texts::kNavigator1Item)),
      MnuMicrosoft(MnuBrowser, Shown(app_texts::kNavigator2Item)),
      MnuAbout(Form, Shown(app_texts::kAboutMenu)),
      MnuDunmoral(MnuAbout, Shown(app_texts::kDunmoralItem)),
      MnuDomains(TempFileList),
      MnuKeepSite(MnuDomains, Shown(app_texts::kKeepSiteItem)) {
    Form.SetIcon(":/images/crumbsweep.png");
    DunmoralPicture.SetPicture(":/images/banner.png");
    Label4.SetTransparent(true);
    MnuBrowser.SetVisible(false);
    // The two switches are read as such from the start, before any mark is set.
    MnuAutoCut.SetCheckable();
    MnuSchedule.SetCheckable();

    // The names are taken from the captions above the two boxes, so both stay in step when a
    // caption changes.
    TempFileList.SetAccessibleName(Label2.Caption());
    CookieInfoText.SetAccessibleName(Label3.Caption());
    FindDrive.SetAccessibleName(Shown(discovery_texts::kDriveListName));
    WelcomeFrame.SetAccessibleName(Shown(discovery_texts::kSearchPanelName));
    DunmoralPicture.SetAccessibleName(Shown(app_texts::kBannerName));

    ConnectEvents();
    // Comes last so that an exception earlier in the constructor, after which the destructor would
    // not run, leaves no pointer to a half-built form.
    RegisterMainForm(this);
}

CookieMainForm::~CookieMainForm() {
    // From here MainForm() throws instead of handing out a form being destroyed.
    RegisterMainForm(nullptr);
}

// The lambdas hold a plain this, which stays valid because the form cannot be copied or moved.
void CookieMainForm::ConnectEvents() {
    // MnuExit_Click only unloads the form; saving the preferences and ending the program depend on
    // this connection.
    Form.OnUnload = [this] { Form_Unload(); };
    // CutTimer_Timer compares its count of ticks with CutPeriod, which is in minutes, so the 60000
    // given to CutTimer must stay one minute: with CutPeriod 10, the tenth tick cuts.
    CutTimer.OnTimer = [this] { CutTimer_Timer(); };
    CutTimer.Task = Shown(app_texts::kScheduledCuttingTask);
    NewUserTimer.OnTimer = [this] { NewUserTimer_Timer(); };
    NewUserTimer.Task = Shown(app_texts::kBlinkingTask);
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
