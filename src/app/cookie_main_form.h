#pragma once
// The program's main window: its controls, menus and the handlers of their
// events. Each handler is defined in the folder of the part of the program
// that owns it (app/, discovery/, cutting/, store/).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cutting/cut_preview.h"
#include "platform/cursors.h"
#include "platform/window.h"

// What a cut pass did; the window does not look at it, the command line does.
struct CutOutcome {
    bool failed = false;     // the pass took its failure path
    std::string failedFile;  // the file it was at then (a folder while listing one)
    std::string reason;      // the failure's own words
    int filesDeleted = 0;
    int filesRewritten = 0;       // files from which the cookies of sites not kept were taken
    bool someReadInPart = false;  // a cookie file was too large for all its sites to be listed
    // One line per file the pass handled or passed over, in its order, the
    // sites each gave; on the failure path the last one is the file it
    // stopped at (Unreadable, or Failed when it was read but not deleted).
    std::vector<PreviewLine> files;
};

class CookieMainForm {
  public:
    // Creates the window and every control in its starting state; nothing is
    // shown until Form_Load.
    CookieMainForm();
    ~CookieMainForm();
    CookieMainForm(const CookieMainForm&) = delete;
    CookieMainForm& operator=(const CookieMainForm&) = delete;

    platform::Window Form;

    platform::Timer CutTimer;
    platform::Frame WelcomeFrame;
    platform::DriveList FindDrive;
    platform::CommandButton OKButton;
    platform::CommandButton CancelButton;
    platform::Label Label1;
    platform::Label NewUserLabel;
    platform::Timer NewUserTimer;
    platform::TextBox CookieInfoText;
    platform::PictureBox DunmoralPicture;
    platform::Label Label4;
    platform::FileCursor FindFile;
    platform::DirectoryCursor FindDir;
    platform::ListBox TempFileList;
    platform::Label CookieNumberLabel;
    platform::Label Label3;
    platform::Label Label2;

    platform::Menu MnuFile;
    platform::MenuItem MnuSearch;
    platform::MenuItem MnuExit;
    platform::Menu MnuOptions;
    platform::MenuItem MnuCut;
    platform::MenuItem MnuAutoCut;
    platform::MenuItem MnuSchedule;
    platform::MenuItem MnuKeep;
    platform::Menu MnuBrowser;
    platform::MenuItem MnuNetscape;
    platform::MenuItem MnuMicrosoft;
    platform::Menu MnuAbout;
    platform::MenuItem MnuDunmoral;
    // The domain list's context menu.
    platform::Menu MnuDomains;
    platform::MenuItem MnuKeepSite;

    // Ticks of CutTimer counted since the last scheduled pass.
    std::int16_t MinutesSinceCut = 0;

    // Set once start-up has read the preferences or chosen the first run's.
    // Before that, the values in memory are no one's choice yet.
    bool PreferencesKnown = false;

    // Started with the desktop session (--autostart): the window starts
    // minimised, and the start-up cut tells its outcome in desktop
    // notifications (boxes where the desktop shows none).
    bool StartedAtLogin = false;

    // Start-up and shut-down (app/).
    void Form_Load();
    void Form_Unload();
    void MnuExit_Click();
    void NewUserTimer_Timer();
    bool GetRegisteredCookies();
    void ShowCookieInfo();
    void ShowNumberFound();
    void MnuDunmoral_Click();

    // The search panel and the drive walk (discovery/).
    void FindDrive_Change();
    void OKButton_Click();
    void CancelButton_Click();
    void MnuSearch_Click();
    void MnuNetscape_Click();
    void MnuMicrosoft_Click();

    // Cutting (cutting/).
    CutOutcome CutCookies(bool ShowMessage);
    bool ReadAndDisplayData(const std::string& CookieFile);
    void DecodeAndDisplay(const std::string& LineOfCookie, bool IsNetscape);
    void MnuCut_Click();
    void MnuAutoCut_Click();
    void MnuSchedule_Click();
    void CutTimer_Timer();
    void MnuKeep_Click();
    void MnuKeepSite_Click();
    // Counts the cookie files read so far whose text went beyond the reading
    // limits, so that only part of their sites could be listed.
    std::size_t FilesReadInPart = 0;

  private:
    // Set by the start-up sequence for the one cut it runs: that pass tells
    // its messages in notifications. Taken back by the pass when it begins.
    bool notifyNextCut_ = false;

    // The rest of Form_Load: a normal start or a first run (app/startup.cpp).
    void StartupSequence();
    void StartFirstRun();
    void GuideFirstSearch();
    void ConnectEvents();
};
