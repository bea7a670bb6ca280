#pragma once
// The "Sites to Keep" dialog: the list of kept sites, a line to type one, and
// Add, Remove and Close. Modal over the main window; every change is saved to
// Keep.txt at once.

#include "cutting/keep_list.h"
#include "platform/controls.h"
#include "platform/window.h"

class KeepForm {
  public:
    KeepForm();
    KeepForm(const KeepForm&) = delete;
    KeepForm& operator=(const KeepForm&) = delete;
    ~KeepForm();

    // The dialog while it is open, else null (tests act on it from inside).
    static KeepForm* Open();

    platform::Window Form;
    platform::Label KeptLabel;
    platform::ListBox KeptList;
    platform::CommandButton RemoveButton;
    platform::Label SiteLabel;
    platform::TextLine SiteText;
    platform::CommandButton AddButton;
    platform::CommandButton CloseButton;

    // Reads the list anew, shows it, and returns once the dialog is closed.
    void ShowModal();

    void AddButton_Click();
    void RemoveButton_Click();
    void CloseButton_Click();

  private:
    KeepList keep_;
};

// The refusal of an entry that cannot match anything, titled "Crumbsweep".
void TellSiteRefused();

// Saves changed as the keep list; false, having told the user why, when it
// cannot be saved.
bool SaveKeepList(const KeepList& changed);
