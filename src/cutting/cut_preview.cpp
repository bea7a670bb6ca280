#include "cutting/cut_preview.h"

#include <cstddef>
#include <optional>
#include <set>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "cutting/folder_sites.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

std::string AsciiLowerCopy(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

class Preview {
  public:
    explicit Preview(CookieMainForm& form) : form_(form) {}

    std::vector<PreviewLine> Run() {
        AddBrowserFolder();
        AddKnownCookieFiles();
        return std::move(lines_);
    }

  private:
    // The folder phase runs only when the folder holds a ".txt" file.
    void AddBrowserFolder() {
        const std::vector<std::string> textFiles = ListedOrNone("*.txt");
        if (textFiles.empty()) {
            return;
        }
        for (const std::string& name : textFiles) {
            AddFolderTextFile(name);
        }
        for (const std::string& name : ListedOrNone("*.dat")) {
            Add(PreviewState::Delete, kBrowserCookieFolder + name, {});
        }
    }

    static std::vector<std::string> ListedOrNone(const std::string& pattern) {
        try {
            return platform::MatchingFiles(kBrowserCookieFolder + pattern);
        } catch (const platform::Failure&) {
            return {};
        }
    }

    void AddFolderTextFile(const std::string& name) {
        try {
            bool readInPart = false;
            const std::optional<std::string> site = SiteOfFolderTextFile(name, readInPart);
            Add(PreviewState::Cut, PathInCookieFolder(name),
                site ? std::vector<std::string>{*site} : std::vector<std::string>{});
        } catch (const platform::Failure&) {
            Add(PreviewState::Unreadable, kBrowserCookieFolder + name, {});
        }
    }

    void AddKnownCookieFiles() {
        const std::size_t count =
            Globals::CookieFileCount > 0 ? static_cast<std::size_t>(Globals::CookieFileCount) : 0;
        for (std::size_t i = 0; i < count && i < Globals::kCookieFileSlots; ++i) {
            AddKnownCookieFile(Globals::CookieFiles[i]);
        }
    }

    void AddKnownCookieFile(const std::string& path) {
        if (path.find_first_of("*?") != std::string::npos) {
            Add(PreviewState::Pattern, path, {});
        } else if (deleted_.count(AsciiLowerCopy(path)) != 0) {
            Add(PreviewState::Missing, path, {});
        } else if (!Globals::FileReadable(path)) {
            Add(platform::PathExists(path) ? PreviewState::Unreadable : PreviewState::Missing, path,
                {});
        } else {
            AddSitesOf(path);
        }
    }

    // The sites the readers append to the domain list for this file.
    void AddSitesOf(const std::string& path) {
        const std::vector<std::string>& domains = form_.TempFileList.Items();
        const std::size_t before = domains.size();
        try {
            form_.ReadAndDisplayData(path);
        } catch (const platform::Failure&) {
            Add(PreviewState::Unreadable, path, {});
            return;
        }
        Add(PreviewState::Cut, path,
            std::vector<std::string>(domains.begin() + static_cast<std::ptrdiff_t>(before),
                                     domains.end()));
    }

    void Add(PreviewState state, const std::string& path, std::vector<std::string> sites) {
        if (state == PreviewState::Cut || state == PreviewState::Delete) {
            deleted_.insert(AsciiLowerCopy(path));
        }
        lines_.push_back({state, path, std::move(sites)});
    }

    CookieMainForm& form_;
    std::vector<PreviewLine> lines_;
    std::set<std::string> deleted_;  // ASCII-lower-cased paths the pass would delete first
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
    }
    return "";
}
