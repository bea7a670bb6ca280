#pragma once
// A main window on temporary drives (the progress dialog made afresh for each
// case by MainFormTest), hooks for events in the user's time, and small tree builders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "discovery/event_hooks.h"
#include "discovery/pct_complete.h"
#include "support/main_form_fixture.h"

namespace testing_support {

class DiscoveryTest : public MainFormTest {
  protected:
    // A new, empty drive d:, selected in FindDrive; the walks of a case run on
    // it, away from the working folder on c:. Returns its native root.
    std::filesystem::path UseEmptyDriveD() {
        d_ = drive.AddDrive('d');
        form->FindDrive.Refresh();
        const std::vector<std::string> drives = form->FindDrive.Designations();
        for (std::size_t i = 0; i < drives.size(); ++i) {
            if (drives[i].rfind("d:", 0) == 0) {
                form->FindDrive.SelectDrive(i);
            }
        }
        return d_;
    }

    // A file of a few bytes at relative ("a/b/cookies.txt") below d:.
    void Put(std::string_view relative) const {
        const std::filesystem::path path = d_ / std::filesystem::path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x\r\n";
    }
    void Folder(std::string_view relative) const {
        std::filesystem::create_directories(d_ / std::filesystem::path(relative));
    }
    std::filesystem::path OnD(std::string_view relative) const {
        return d_ / std::filesystem::path(relative);
    }

    static std::vector<std::string> Known() {
        return std::vector<std::string>(
            Globals::CookieFiles.begin(),
            Globals::CookieFiles.begin() + std::max<int>(Globals::CookieFileCount, 0));
    }
    static void Know(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            ASSERT_TRUE(Globals::AppendCookieFile(path));
        }
    }
    // The list as Paths.txt now holds it.
    static std::vector<std::string> Stored() {
        const auto files = Globals::CookieFiles;
        const std::int16_t count = Globals::CookieFileCount;
        Globals::CookieFiles.fill(std::string());
        Globals::CookieFileCount = 0;
        Globals::LoadPaths();
        std::vector<std::string> stored = Known();
        Globals::CookieFiles = files;
        Globals::CookieFileCount = count;
        return stored;
    }

    bool PanelOpen() const {
        return form->WelcomeFrame.Visible() && form->Label1.Visible() &&
               form->FindDrive.Visible() && form->OKButton.Visible() &&
               form->CancelButton.Visible() && !form->DunmoralPicture.Visible();
    }
    // Runs user once a panel just opened (its button still says "Cancel")
    // waits: at the pass after the one that saw it open, which the opening
    // itself yields to, so inside the wait of whoever opened it.
    void OnceAFreshPanelWaits(std::function<void()> user) {
        hooks.When([this] { return PanelOpen() && form->CancelButton.Caption() == "Cancel"; },
                   [this, user = std::move(user)] { hooks.Next(user); });
    }
    bool PanelClosed() const {
        return !form->WelcomeFrame.Visible() && !form->Label1.Visible() &&
               !form->FindDrive.Visible() && !form->OKButton.Visible() &&
               !form->CancelButton.Visible() && form->DunmoralPicture.Visible();
    }

    // Records the folder FindDir stands in at every yield, once per change:
    // the folders a walk enters, in the order it enters them.
    const std::vector<std::string>& RecordEnteredFolders() {
        hooks.Always([this] {
            const std::string& path = form->FindDir.Path();
            if (!path.empty() && (entered_.empty() || entered_.back() != path)) {
                entered_.push_back(path);
            }
        });
        return entered_;
    }

    // Records every percentage the progress dialog shows, once per change.
    const std::vector<std::string>& RecordShownPercentages() {
        hooks.Always([this] {
            const std::string& caption = PctComplete::Instance().ProgressLabel.Caption();
            if (!caption.empty() && (shown_.empty() || shown_.back() != caption)) {
                shown_.push_back(caption);
            }
        });
        return shown_;
    }

    EventHooks hooks;

  private:
    std::filesystem::path d_;
    std::vector<std::string> entered_;
    std::vector<std::string> shown_;
};

}  // namespace testing_support
