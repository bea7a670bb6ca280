/*
 * Predicts, file by file, what a cut pass would do, and gives the states their printed names. One
 * Preview object serves one call: it goes through the browser cookie folder first, then the known
 * cookie files, and appends its findings in that order through Add. Nothing changes on disk
 * meanwhile, so deleted_ and rewritten_ remember where files would already have been deleted or
 * rewritten, and a file met a second time is judged by them. Once stopped_ is set, neither phase
 * goes on to another file.
 */
#include "cutting/cut_preview.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "cutting/cookie_kinds.h"
#include "cutting/folder_sites.h"
#include "cutting/keep_list.h"
#include "cutting/kept_cookies.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

bool IsPattern(const std::string& path) {
    return path.find_first_of("*?") != std::string::npos;
}

class Preview {
  public:
    explicit Preview(CookieMainForm& form)
        : form_(form), keep_(KeepList::Read(Globals::KeepFile)) {}

    std::vector<PreviewLine> Run() {
        AddBrowserFolder();
        AddKnownCookieFiles();
        // The move empties lines_, so Run is good for one call per object.
        return std::move(lines_);
    }

  private:
    // The folder phase runs only when the folder holds a ".txt" file.
    void AddBrowserFolder() {
        const std::vector<std::string> textFiles = TextFilesOrNone();
        if (textFiles.empty()) {
            return;
        }
        for (std::size_t i = 0; i < textFiles.size() && !stopped_; ++i) {
            AddFolderTextFile(textFiles[i]);
        }
        if (stopped_) {
            return;
        }
        std::vector<std::string> dataFiles;
        try {
            dataFiles = platform::MatchingFiles(kBrowserCookieFolder + "*.dat");
        } catch (const platform::Failure&) {
            // dataFiles is still empty after a failed listing, so the loop below adds nothing and
            // the folder's own line stays the last.
            StopAt(kBrowserCookieFolder);
        }
        for (const std::string& name : dataFiles) {
            Add(PreviewState::Delete, kBrowserCookieFolder + name, {});
        }
    }

    // A folder whose listing fails holds no ".txt" file to the pass.
    static std::vector<std::string> TextFilesOrNone() {
        try {
            return platform::MatchingFiles(kBrowserCookieFolder + "*.txt");
        } catch (const platform::Failure&) {
            return {};
        }
    }

    void AddFolderTextFile(const std::string& name) {
        try {
            // Filled by SiteOfFolderTextFile but not looked at here: a record too long to read
            // gives no site, so its file is shown as Cut with an empty site list.
            bool readInPart = false;
            const std::optional<std::string> site = SiteOfFolderTextFile(name, readInPart);
            if (site && keep_.Keeps(*site)) {
                Add(PreviewState::Keep, PathInCookieFolder(name), {}, {*site});
                return;
            }
            Add(PreviewState::Cut, PathInCookieFolder(name),
                site ? std::vector<std::string>{*site} : std::vector<std::string>{});
        } catch (const platform::Failure&) {
            // The path is joined by hand because PathInCookieFolder throws for a name with a
            // separator, and a throw from inside this handler would escape.
            StopAt(kBrowserCookieFolder + name);
        }
    }

    void AddKnownCookieFiles() {
        // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
        // unsigned number. The loop is also bounded by the slots of the array.
        const std::size_t count =
            Globals::CookieFileCount > 0 ? static_cast<std::size_t>(Globals::CookieFileCount) : 0;
        for (std::size_t i = 0; i < count && i < Globals::kCookieFileSlots && !stopped_; ++i) {
            AddKnownCookieFile(Globals::CookieFiles[i]);
        }
    }

    // The order of the tests matters. A file already counted as deleted is still on disk and would
    // pass as readable, so deleted_ is asked first: with no keep list, a path stored twice gives
    // Cut and then Missing. An unreadable or unconfirmed file is passed over and the preview goes
    // on, while a held one ends it.
    void AddKnownCookieFile(const std::string& path) {
        if (IsPattern(path)) {
            Add(PreviewState::Pattern, path, {});
            return;
        }
        const std::optional<std::string> where = platform::WhereFileStands(path);
        if (where && deleted_.count(*where) != 0) {
            Add(PreviewState::Missing, path, {});
        } else if (!Globals::FileReadable(path)) {
            Add(PassedOverState(path), path, {});
        } else if (const CookieKind& kind = KindOfStoredPath(path); !IsConfirmedAs(kind, path)) {
            Add(PreviewState::Unreadable, path, {});
        } else if (IsHeldAs(kind, path)) {
            Add(PreviewState::InUse, path, {});
            stopped_ = true;
        } else if (!keep_.Empty()) {
            AddKeeping(kind, path, where);
        } else {
            AddSitesOf(path);
        }
    }

    // A known file with a keep list: what the pass would keep of it. A file
    // already rewritten holds nothing but kept cookies the second time.
    void AddKeeping(const CookieKind& kind, const std::string& path,
                    const std::optional<std::string>& where) {
        KeepDecision decision;
        try {
            // Decided before rewritten_ is asked, so that a failure here stops the preview even
            // for a file met before.
            decision = kind.decideKeeping(path, keep_);
        } catch (const platform::Failure&) {
            StopAt(path);
            return;
        }
        // The file on disk still has its old content, so decideKeeping cannot know of the earlier
        // rewrite. A file stored twice gives Rewrite first, then Keep with the same kept sites.
        const auto rewritten = where ? rewritten_.find(*where) : rewritten_.end();
        if (rewritten != rewritten_.end()) {
            Add(PreviewState::Keep, path, {}, rewritten->second);
            return;
        }
        switch (decision.fate) {
            case KeepFate::CutWhole:
                AddSitesOf(path);
                return;
            case KeepFate::Keep:
                Add(PreviewState::Keep, path, {}, std::move(decision.kept));
                return;
            case KeepFate::Rewrite:
                if (where) {
                    // Copied, not moved, because the line added next takes decision.kept itself.
                    rewritten_[*where] = decision.kept;
                }
                Add(PreviewState::Rewrite, path, std::move(decision.removed),
                    std::move(decision.kept));
                return;
        }
    }

    // The sites the readers append to the domain list for this file.
    void AddSitesOf(const std::string& path) {
        // This reference must follow the live list: the reader's new sites are found as whatever
        // lies past the old size. With 5 items before and 8 after, items 5 to 7 belong to this
        // file. Sites appended before a failure stay in the form's list but are not put on the
        // file's line.
        const std::vector<std::string>& domains = form_.TempFileList.Items();
        const std::size_t before = domains.size();
        try {
            form_.ReadAndDisplayData(path);
        } catch (const platform::Failure&) {
            StopAt(path);
            return;
        }
        Add(PreviewState::Cut, path,
            std::vector<std::string>(domains.begin() + static_cast<std::ptrdiff_t>(before),
                                     domains.end()));
    }

    // Where the pass would take its failure path: it handles no file after it.
    void StopAt(const std::string& path) {
        Add(PreviewState::Unreadable, path, {});
        stopped_ = true;
    }

    // Cut and Delete lines also record where the file stands, which lets a later path to the same
    // place show as Missing. A file whose place cannot be told is listed but not remembered.
    void Add(PreviewState state, const std::string& path, std::vector<std::string> sites,
             std::vector<std::string> kept = {}) {
        if (state == PreviewState::Cut || state == PreviewState::Delete) {
            if (std::optional<std::string> where = platform::WhereFileStands(path)) {
                deleted_.insert(std::move(*where));
            }
        }
        lines_.push_back({state, path, std::move(sites), std::move(kept)});
    }

    CookieMainForm& form_;
    // Read once at construction, so one preview judges its files by the same list even if the
    // stored one changes meanwhile.
    const KeepList keep_;
    std::vector<PreviewLine> lines_;
    std::map<std::string, std::vector<std::string>> rewritten_;  // where, and the sites kept
    std::set<std::string> deleted_;  // where the files the pass would delete first stand
    bool stopped_ = false;           // at the file where the pass would stop
};

}  // namespace

std::vector<PreviewLine> PreviewCutPass(CookieMainForm& form) {
    return Preview(form).Run();
}

const char* PreviewStateName(PreviewState state) {
    switch (state) {
        case PreviewState::Cut:
            return "cut";
        case PreviewState::Delete:
            return "delete";
        case PreviewState::Missing:
            return "missing";
        case PreviewState::Unreadable:
            return "unreadable";
        case PreviewState::Pattern:
            return "pattern";
        case PreviewState::Rewrite:
            return "rewrite";
        case PreviewState::Keep:
            return "keep";
        case PreviewState::InUse:
            return "in-use";
        case PreviewState::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new state lacks a name.
    return "";
}

PreviewState PassedOverState(const std::string& path) {
    // Tested before the path is looked up, since a stored wildcard such as "*.txt" is not the name
    // of one file.
    if (IsPattern(path)) {
        return PreviewState::Pattern;
    }
    return platform::PathExists(path) ? PreviewState::Unreadable : PreviewState::Missing;
}
