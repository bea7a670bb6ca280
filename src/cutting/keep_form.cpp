/*
 * Lets the user edit the list of kept sites in a modal dialog, or add the site selected in the
 * main window without opening it. A change is made on a copy of the list and saved first; the
 * dialog takes it into keep_ and KeptList only when the save succeeded, so a failed save leaves
 * both as they were. Row numbers of KeptList serve as indexes into keep_, so the two must stay in
 * the same order.
 */
#include "cutting/keep_form.h"

#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "cutting/cutting_texts.h"
#include "platform/failure.h"
#include "platform/texts.h"

namespace {

// The furthest control edges plus a margin of 8: 8 + 273 + 8 = 289 across, and 212 + 25 + 8 = 245
// down.
constexpr int kInnerWidth = 289;
constexpr int kInnerHeight = 245;

KeepForm* theOpenDialog = nullptr;

}  // namespace

void TellSiteRefused() {
    ProgramBox(platform::Shown(cutting_texts::kSiteRefused));
}

bool SaveKeepList(const KeepList& changed) {
    try {
        changed.Save(Globals::KeepFile);
        return true;
    } catch (const platform::Failure& failure) {
        ProgramBox(
            platform::Shown(cutting_texts::kKeepListUnsaved, {Globals::KeepFile, failure.what()}));
        return false;
    }
}

// The controls are built on Form, which works because Form is declared before them in the class.
// keep_ stays empty until ShowModal reads it.
KeepForm::KeepForm()
    : Form(platform::WindowStyle::FixedDialog, kInnerWidth, kInnerHeight,
           platform::Shown(cutting_texts::kKeepTitle)),
      KeptLabel(Form, platform::Rect{8, 8, 273, 17}, platform::Shown(cutting_texts::kKeptCaption)),
      KeptList(Form, platform::Rect{8, 28, 184, 121}),
      RemoveButton(Form, platform::Rect{200, 28, 81, 25},
                   platform::Shown(cutting_texts::kRemoveButton)),
      SiteLabel(Form, platform::Rect{8, 157, 273, 17},
                platform::Shown(cutting_texts::kSiteCaption)),
      SiteText(Form, platform::Rect{8, 177, 184, 23}),
      AddButton(Form, platform::Rect{200, 176, 81, 25}, platform::Shown(cutting_texts::kAddButton)),
      CloseButton(Form, platform::Rect{200, 212, 81, 25},
                  platform::Shown(cutting_texts::kCloseButton)) {
    Form.SetOwner(Globals::MainForm().Form);
    Form.SetCancelButton(CloseButton);
    KeptList.SetAccessibleName(KeptLabel.Caption());
    SiteText.SetAccessibleName(SiteLabel.Caption());
    AddButton.OnClick = [this] { AddButton_Click(); };
    SiteText.OnEnter = [this] { AddButton_Click(); };
    RemoveButton.OnClick = [this] { RemoveButton_Click(); };
    CloseButton.OnClick = [this] { CloseButton_Click(); };
    Form.OnUnload = [this] { CloseButton_Click(); };
}

// Clears the pointer if ShowModal was left by an exception, so that Open cannot return a destroyed
// dialog.
KeepForm::~KeepForm() {
    if (theOpenDialog == this) {
        theOpenDialog = nullptr;
    }
}

KeepForm* KeepForm::Open() {
    return theOpenDialog;
}

// Meant for one call per object: rows are added to KeptList without clearing it first.
void KeepForm::ShowModal() {
    keep_ = KeepList::Read(Globals::KeepFile);
    for (const std::string& site : keep_.Sites()) {
        KeptList.AddItem(site);
    }
    if (!keep_.Empty()) {
        KeptList.SelectItem(0);
    }
    SiteText.SetFocus();
    theOpenDialog = this;
    Form.ShowModal();
    theOpenDialog = nullptr;
}

void KeepForm::AddButton_Click() {
    const std::string site = SiteText.Text();
    if (!IsSiteToKeep(site)) {
        TellSiteRefused();
        SiteText.SetFocus();
        return;
    }
    KeepList changed = keep_;
    // When Add returns false there is nothing to save or show, and the typed text is just cleared.
    // After a failed save the text stays, ready for another try.
    if (changed.Add(site)) {
        if (!SaveKeepList(changed)) {
            return;
        }
        keep_ = std::move(changed);
        KeptList.AddItem(site);
    }
    SiteText.SetText("");
    SiteText.SetFocus();
}

void KeepForm::RemoveButton_Click() {
    const std::optional<std::size_t> selected = KeptList.SelectedIndex();
    if (!selected) {
        return;
    }
    KeepList changed = keep_;
    changed.Remove(*selected);
    if (!SaveKeepList(changed)) {
        return;
    }
    keep_ = std::move(changed);
    KeptList.RemoveItem(*selected);
}

void KeepForm::CloseButton_Click() {
    Form.Hide();
}

void CookieMainForm::MnuKeep_Click() {
    KeepForm dialog;
    dialog.ShowModal();
}

void CookieMainForm::MnuKeepSite_Click() {
    const std::optional<std::size_t> selected = TempFileList.SelectedIndex();
    if (!selected) {
        return;
    }
    const std::string& site = TempFileList.List(*selected);
    if (!IsSiteToKeep(site)) {
        TellSiteRefused();
        return;
    }
    // Read afresh from the file, so the new site joins what is stored now. The result of
    // SaveKeepList can be ignored: it has told the user of a failure, and no copy is held here
    // that must match the file.
    KeepList changed = KeepList::Read(Globals::KeepFile);
    if (changed.Add(site)) {
        SaveKeepList(changed);
    }
}
