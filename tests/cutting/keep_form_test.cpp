// "Sites to Keep…" and "Keep This Site": what the dialog shows and saves, what
// it refuses, and the domain list's context menu.
#include "cutting/keep_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "discovery/event_hooks.h"
#include "keep_fixture.h"

namespace {

using Sites = std::vector<std::string>;

// The same text is expected from the dialog's Add button and from "Keep This Site", so both routes
// must refuse an entry in identical words.
const std::string kRefused =
    "A site to keep is a name without blanks or tabs, such as example.com.";

class KeepFormTest : public cutting_tests::KeepListTest {
  protected:
    // Opens the dialog from the menu and runs act inside it, in the user's
    // time; the dialog is closed after it.
    void InDialog(const std::function<void(KeepForm&)>& act) {
        // The hook has to be in place before the menu click below: the click returns after the
        // dialog has closed, so act can run only from a yield inside it.
        hooks.When([] { return KeepForm::Open() != nullptr; },
                   [act] {
                       KeepForm& dialog = *KeepForm::Open();
                       act(dialog);
                       // act may have closed the dialog itself, and then there is nothing left to
                       // click.
                       if (dialog.Form.Visible()) {
                           dialog.CloseButton.Click();
                       }
                   });
        form->MnuKeep.Click();
        EXPECT_EQ(KeepForm::Open(), nullptr);
    }

    testing_support::EventHooks hooks;
};

TEST_F(KeepFormTest, TheMenuItemComesAfterScheduledCutting) {
    EXPECT_EQ(form->MnuKeep.Caption(), "Sites to Keep\u2026");
    EXPECT_EQ(form->MnuKeepSite.Caption(), "Keep This Site");
}

TEST_F(KeepFormTest, TheDialogShowsTheListAndSavesEveryChangeAtOnce) {
    // The middle line holds a blank, so it is not shown. The first save writes back just the
    // usable sites, which drops that line from the file and turns the bare line feeds into CR LF.
    drive.Write("work/Keep.txt", "example.com\nbad line\nother.org\n");
    InDialog([this](KeepForm& dialog) {
        EXPECT_EQ(dialog.Form.Caption(), "Sites to Keep");
        EXPECT_EQ(dialog.KeptList.Items(), (Sites{"example.com", "other.org"}));
        EXPECT_TRUE(dialog.SiteText.HasFocus());

        dialog.SiteText.SetText("new.net");
        dialog.SiteText.Enter();
        EXPECT_EQ(drive.Read("work/Keep.txt"), "example.com\r\nother.org\r\nnew.net\r\n");
        EXPECT_EQ(dialog.SiteText.Text(), "");

        dialog.SiteText.SetText("EXAMPLE.com");  // kept already: nothing new
        dialog.AddButton.Click();
        EXPECT_EQ(dialog.KeptList.Items(), (Sites{"example.com", "other.org", "new.net"}));

        // The first row goes, and the file is read while the dialog is still open, so the removal
        // must reach the disk without waiting for Close.
        dialog.KeptList.SelectItem(0);
        dialog.RemoveButton.Click();
        EXPECT_EQ(dialog.KeptList.Items(), (Sites{"other.org", "new.net"}));
        EXPECT_EQ(drive.Read("work/Keep.txt"), "other.org\r\nnew.net\r\n");
    });
    EXPECT_EQ(drive.Read("work/Keep.txt"), "other.org\r\nnew.net\r\n");
}

TEST_F(KeepFormTest, AnEntryThatCannotMatchIsRefused) {
    InDialog([this](KeepForm& dialog) {
        // The four entries are an empty one, one with a blank, one with a tab at its end, and one
        // of 1025 characters, a single character over the longest line the list accepts.
        for (const std::string& typed : {std::string(), std::string("a b.com"),
                                         std::string("a.com\t"), std::string(1025, 'a')}) {
            dialogs.ExpectMessage(kRefused);
            dialog.SiteText.SetText(typed);
            dialog.AddButton.Click();
        }
        EXPECT_EQ(dialog.KeptList.ListCount(), 0u);
    });
    // A refusal must come before any save, or an empty list would have created the file.
    EXPECT_FALSE(drive.Exists("work/Keep.txt"));
}

TEST_F(KeepFormTest, AListThatCannotBeSavedSaysSoAndStaysAsItWas) {
    // This replaces the path set by the fixture's constructor and must precede the opening of the
    // dialog.
    Globals::KeepFile = "c:\\no\\such\\folder\\Keep.txt";
    InDialog([this](KeepForm& dialog) {
        dialogs.ExpectMessage(
            "The sites to keep could not be saved in c:\\no\\such\\folder\\Keep.txt.\rcannot "
            "write c:\\no\\such\\folder\\Keep.txt: No such file or directory");
        dialog.SiteText.SetText("a.com");
        dialog.AddButton.Click();
        EXPECT_EQ(dialog.KeptList.ListCount(), 0u);
        // The typed text stays after a failed save, unlike after a successful one, so the user can
        // try again without retyping it.
        EXPECT_EQ(dialog.SiteText.Text(), "a.com");
    });
}

TEST_F(KeepFormTest, KeepThisSiteAddsTheSelectedEntry) {
    form->TempFileList.AddItem("example.com");
    form->TempFileList.AddItem("www.abc.uk;");
    form->TempFileList.AddItem("with blank");
    form->MnuKeepSite.Click();  // nothing selected: nothing to keep
    EXPECT_FALSE(drive.Exists("work/Keep.txt"));

    form->TempFileList.SelectItem(0);
    form->MnuKeepSite.Click();
    // The second click on the same row finds the site kept already: no message, no second line in
    // the file.
    form->MnuKeepSite.Click();
    form->TempFileList.SelectItem(1);
    form->MnuKeepSite.Click();
    EXPECT_EQ(drive.Read("work/Keep.txt"), "example.com\r\nwww.abc.uk;\r\n");

    // The row "with blank" can stand in the domain list but not in the keep list. The semicolon of
    // the row before it was no obstacle, and it is saved as it stands.
    form->TempFileList.SelectItem(2);
    dialogs.ExpectMessage(kRefused);
    form->MnuKeepSite.Click();
    EXPECT_EQ(drive.Read("work/Keep.txt"), "example.com\r\nwww.abc.uk;\r\n");
}

}  // namespace
