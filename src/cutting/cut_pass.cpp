// The cut pass: empties the browser cookie folder of its cookie files, then
// reads and deletes every known cookie file that can be read, listing the
// sites they named in the domain list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "cutting/cookie_kinds.h"
#include "cutting/cutting_texts.h"
#include "cutting/folder_sites.h"
#include "cutting/keep_list.h"
#include "cutting/kept_cookies.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"

namespace {

std::optional<std::string> FirstFolderFile(const std::string& pattern) {
    return platform::FirstMatchingFile(kBrowserCookieFolder + pattern);
}

// Whether the folder phase runs at all. The listing is not expected to fail;
// if it does, the folder is taken as holding no ".txt" file and the pass goes
// on with the known cookie files.
std::optional<std::string> FirstFolderTextFileOrNone() {
    try {
        return FirstFolderFile("*.txt");
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

// Keeps the pass's account of each file: which file it is at, what becomes of
// it if a step fails there, and the sites it gave.
class FileAccount {
  public:
    FileAccount(CutOutcome& outcome, const platform::ListBox& domains)
        : outcome_(outcome), domains_(domains) {}

    // From here on a failure is the failure path at path, before it is deleted.
    void Begin(const std::string& path) {
        outcome_.failedFile = path;
        failedAs_ = PreviewState::Unreadable;
        sitesBefore_ = domains_.Items().size();
        open_ = true;
    }
    // From here on a failure leaves it read but not changed (Failed): it was
    // to be deleted or rewritten.
    void Deleting() { failedAs_ = PreviewState::Failed; }
    // A running browser holds it: the failure path comes before it is read.
    void HeldByBrowser() { failedAs_ = PreviewState::InUse; }
    // kept: for Rewrite and Keep, the sites whose cookies stay.
    void End(PreviewState state, std::vector<std::string> kept = {}) {
        Record(state, std::move(kept));
    }
    // The file at which the failure path came, if the pass was at one.
    void EndOnFailure() {
        if (open_) {
            Record(failedAs_, {});
        }
    }

  private:
    void Record(PreviewState state, std::vector<std::string> kept) {
        const std::vector<std::string>& items = domains_.Items();
        std::vector<std::string> sites;
        if (sitesBefore_ < items.size()) {
            sites.assign(items.begin() + static_cast<std::ptrdiff_t>(sitesBefore_), items.end());
        }
        outcome_.files.push_back({state, outcome_.failedFile, std::move(sites), std::move(kept)});
        sitesBefore_ = items.size();
        open_ = false;
    }

    CutOutcome& outcome_;
    const platform::ListBox& domains_;
    PreviewState failedAs_ = PreviewState::Unreadable;
    std::size_t sitesBefore_ = 0;
    bool open_ = false;  // between Begin and End
};

void CutOne(CutOutcome& outcome, const std::string& path) {
    platform::ClearAttributes(path);
    platform::DeleteFile(path);
    ++outcome.filesDeleted;
}

// The companions that exist go first: one that cannot be cut takes the
// failure path before the file itself is touched.
void Cut(CutOutcome& outcome, FileAccount& account, const std::string& path,
         std::span<const std::string_view> companions = {}) {
    account.Deleting();
    for (const std::string_view suffix : companions) {
        const std::string companion = path + std::string(suffix);
        if (platform::PathExists(companion)) {
            CutOne(outcome, companion);
        }
    }
    CutOne(outcome, path);
}

// The first ".txt" file of the folder that is not one the pass left whole,
// so that the folder phase ends however many it leaves.
std::optional<std::string> FirstFolderTextFileNotIn(const std::set<std::string>& leftWhole) {
    if (leftWhole.empty()) {
        return FirstFolderFile("*.txt");
    }
    for (std::string& name : platform::MatchingFiles(kBrowserCookieFolder + "*.txt")) {
        if (leftWhole.count(name) == 0) {
            return std::move(name);
        }
    }
    return std::nullopt;
}

// One ".txt" file of the folder: cut with its site's entry, or left whole
// (false) when it names a kept site.
bool CutFolderTextFile(CutOutcome& outcome, FileAccount& account, platform::ListBox& domains,
                       const KeepList& keep, const std::string& name) {
    account.Begin(kBrowserCookieFolder + name);
    const std::string path = PathInCookieFolder(name);
    const std::optional<std::string> site = SiteOfFolderTextFile(name, outcome.someReadInPart);
    if (site && keep.Keeps(*site)) {
        account.End(PreviewState::Keep, {*site});
        return false;
    }
    if (site) {
        domains.AddItem(*site);
    }
    Cut(outcome, account, path);
    account.End(PreviewState::Cut);
    return true;
}

// The folder phase, from the first ".txt" file found: every ".txt" file gives
// its site and is cut (unless it names a kept site), then every ".dat" file
// is cut. The listing is asked anew after every deletion.
void CutBrowserFolder(CutOutcome& outcome, FileAccount& account, platform::ListBox& domains,
                      const KeepList& keep, std::string firstTextFile) {
    std::set<std::string> leftWhole;
    for (std::optional<std::string> name = std::move(firstTextFile); name;
         name = FirstFolderTextFileNotIn(leftWhole)) {
        if (!CutFolderTextFile(outcome, account, domains, keep, *name)) {
            leftWhole.insert(*name);
        }
    }
    account.Begin(kBrowserCookieFolder);
    while (const std::optional<std::string> name = FirstFolderFile("*.dat")) {
        account.Begin(kBrowserCookieFolder + *name);
        Cut(outcome, account, PathInCookieFolder(*name));
        account.End(PreviewState::Delete);
        account.Begin(kBrowserCookieFolder);
    }
}

bool CanBeOpened(const std::string& path) {
    try {
        platform::TextFileReader reader(path);
        reader.Close();
        return true;
    } catch (const platform::Failure&) {
        return false;
    }
}

// Reads a known cookie file that FileReadable has just accepted, giving
// ReadAndDisplayData's result. A pass that ran during FileReadable's yield may
// have cut the file already: a file that can no longer be opened is passed
// over like any unreadable one (no result); any other failure goes on to the
// pass's failure path.
std::optional<bool> ReadKnownCookieFile(CookieMainForm& form, const std::string& path) {
    try {
        return form.ReadAndDisplayData(path);
    } catch (const platform::Failure&) {
        if (CanBeOpened(path)) {
            throw;
        }
        return std::nullopt;
    }
}

// Reads and cuts one known cookie file, giving ReadAndDisplayData's result.
// With a keep list that is not empty it is cut so only when none of its
// cookies is kept; otherwise it is left whole or rewritten without the others
// (no result). No result either for a file a pass run in FileReadable's yield
// has cut already. Ends the file's account with what became of it.
std::optional<bool> CutKnownCookieFile(CutOutcome& outcome, FileAccount& account,
                                       CookieMainForm& form, const KeepList& keep,
                                       const CookieKind& kind, const std::string& path) {
    if (!keep.Empty()) {
        std::optional<KeepDecision> decision;
        try {
            decision = kind.decideKeeping(path, keep);
        } catch (const platform::Failure&) {
            if (CanBeOpened(path)) {
                throw;
            }
            account.End(PreviewState::Missing);
            return std::nullopt;
        }
        switch (decision->fate) {
            case KeepFate::Keep:
                account.End(PreviewState::Keep, std::move(decision->kept));
                return std::nullopt;
            case KeepFate::Rewrite:
                account.Deleting();  // a rewrite that fails counts as a failed delete
                for (const std::string& site : kind.rewriteKeeping(path, keep)) {
                    form.TempFileList.AddItem(site);
                }
                ++outcome.filesRewritten;
                account.End(PreviewState::Rewrite, std::move(decision->kept));
                return std::nullopt;
            case KeepFate::CutWhole:
                break;
        }
    }
    const std::optional<bool> read = ReadKnownCookieFile(form, path);
    if (read) {
        Cut(outcome, account, path, kind.companions);
    }
    account.End(read ? PreviewState::Cut : PreviewState::Missing);
    return read;
}

// The stored-file phase: every known cookie file that can be read is read for
// its sites and cut, or with a keep list kept or rewritten. True when any of
// them handed text to the decoder.
// A pass run in FileReadable's yield reads its own files, outside the reading
// counted here.
bool CutKnownCookieFiles(CutOutcome& outcome, FileAccount& account, CookieMainForm& form,
                         const KeepList& keep) {
    bool handedOver = false;
    const std::int16_t count = Globals::CookieFileCount;
    for (std::int16_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= Globals::kCookieFileSlots) {
            throw platform::Failure("the count of known cookie files exceeds their slots");
        }
        const std::string path = Globals::CookieFiles[static_cast<std::size_t>(i)];
        if (!Globals::FileReadable(path)) {
            account.Begin(path);
            account.End(PassedOverState(path));
            continue;
        }
        account.Begin(path);  // after FileReadable's yield: the sites are this file's own
        const CookieKind& kind = KindOfStoredPath(path);
        if (!IsConfirmedAs(kind, path)) {
            account.End(PreviewState::Unreadable);
            continue;
        }
        if (IsHeldAs(kind, path)) {
            account.HeldByBrowser();
            throw platform::Failure(platform::Shown(cutting_texts::kHeldByBrowser));
        }
        const std::size_t readInPartBefore = form.FilesReadInPart;
        const std::optional<bool> read =
            CutKnownCookieFile(outcome, account, form, keep, kind, path);
        outcome.someReadInPart = outcome.someReadInPart || form.FilesReadInPart != readInPartBefore;
        handedOver = handedOver || read.value_or(false);
    }
    return handedOver;
}

}  // namespace

CutOutcome CookieMainForm::CutCookies(bool ShowMessage) {
    // Only the start-up cut of a start at log-in, not a pass nested in it.
    const bool notify = std::exchange(notifyNextCut_, false);
    const auto tell = [notify](const std::string& text) {
        if (!notify || !platform::Notify(kProgramName, text)) {
            ProgramBox(text);
        }
    };
    CutOutcome outcome;
    if (ShowMessage) {
        TempFileList.SetFocus();  // the sites found are what the user reads next
    }
    // Read anew by every pass: the user may have changed it since the last.
    const KeepList keep = KeepList::Read(Globals::KeepFile);
    bool somethingCut = false;
    FileAccount account(outcome, TempFileList);
    // Said before the pass's last message, whichever it is.
    const auto tellOfFilesReadInPart = [&] {
        if (ShowMessage && outcome.someReadInPart) {
            tell(platform::Shown(cutting_texts::kFileReadInPart));
        }
    };
    try {
        if (std::optional<std::string> firstTextFile = FirstFolderTextFileOrNone()) {
            somethingCut = true;
            CutBrowserFolder(outcome, account, TempFileList, keep, std::move(*firstTextFile));
        }
        if (CutKnownCookieFiles(outcome, account, *this, keep)) {
            somethingCut = true;
        }
        if (!keep.Empty()) {
            // Only what was taken away counts: files left whole do not.
            somethingCut = outcome.filesDeleted > 0 || outcome.filesRewritten > 0;
        }
    } catch (const platform::Failure& failure) {
        outcome.failed = true;
        outcome.reason = failure.what();
        account.EndOnFailure();
        tellOfFilesReadInPart();
        if (ShowMessage) {
            tell(platform::Shown(cutting_texts::kExitBrowser));
        }
        return outcome;
    }
    outcome.failedFile.clear();
    tellOfFilesReadInPart();
    if (ShowMessage) {
        tell(platform::Shown(somethingCut ? cutting_texts::kCookiesCut
                                          : cutting_texts::kNothingToCut));
    }
    return outcome;
}

void CookieMainForm::MnuCut_Click() {
    if (Globals::CookieFileCount > 0) {
        CutCookies(true);
    } else {
        ProgramBox(platform::Shown(cutting_texts::kNoCookieFiles));
    }
}
