#pragma once
// A main window on a temporary drive, with every box scripted.

#include <gtest/gtest.h>

#include <memory>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/testing_hooks.h"
#include "discovery/pct_complete.h"
#include "support/dialog_script.h"
#include "support/temp_drive.h"

namespace testing_support {

class MainFormTest : public ::testing::Test {
  protected:
    // The store files lie in the working directory, as the Load event sets them.
    MainFormTest() {
        Globals::ResetForTests();
        DestroyPctCompleteForTests();
        Globals::PathsFile = "c:\\work\\Paths.txt";
        Globals::PrefsFile = "c:\\work\\CPrefs.txt";
    }
    ~MainFormTest() override {
        form.reset();
        DestroyPctCompleteForTests();
        Globals::ResetForTests();
    }

    TempDrive drive;
    DialogScript dialogs;
    std::unique_ptr<CookieMainForm> form = std::make_unique<CookieMainForm>();
};

}  // namespace testing_support
