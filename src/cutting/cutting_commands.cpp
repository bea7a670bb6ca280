#include "cutting/cutting_commands.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "cutting/cut_preview.h"
#include "cutting/keep_list.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/folder_lock.h"

namespace {

// A tab, line end or backslash inside a path or a site would break the line
// or its fields; they are written as \t, \r, \n and \\.
std::string Escaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void SayOnStderr(const std::string& text) {
    std::cerr << "crumbsweep: " << text << '\n';
}

// Nobody is at a screen: a box that some step might raise is said on stderr
// and answered at once (No to a question), so a command never waits.
class NoOneAtTheScreen : public platform::DialogHandler {
  public:
    NoOneAtTheScreen() { platform::SetDialogHandler(this); }
    ~NoOneAtTheScreen() override { platform::SetDialogHandler(nullptr); }
    NoOneAtTheScreen(const NoOneAtTheScreen&) = delete;
    NoOneAtTheScreen& operator=(const NoOneAtTheScreen&) = delete;

    platform::Answer Message(const platform::MessageRequest& request) override {
        SayOnStderr(Escaped(request.text));
        return request.buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                           : platform::Answer::Ok;
    }
    std::string Input(const platform::InputRequest&) override { return {}; }
};

// The list's path, as the window's Load event fixes it. The preferences'
// path stays empty: nothing here may write them.
bool FixListPath() {
    try {
        const std::string folder = Globals::StoreFolder();
        Globals::PathsFile = folder + "Paths.txt";
        Globals::KeepFile = folder + kKeepFileName;
        return true;
    } catch (const platform::Failure& failure) {
        SayOnStderr(std::string("the data folder cannot be read: ") + failure.what());
        return false;
    }
}

// Runs command(form) on the stored list, read as at start-up, with a form
// that is never shown and boxes that nobody answers; its exit status, or 3,
// said on stderr, when no cookie file is known.
template <typename Command>
int WithKnownCookieFiles(Command command) {
    NoOneAtTheScreen noOne;
    CookieMainForm form;
    if (!FixListPath()) {
        return kExitCutFailed;
    }
    platform::RemoveStaleDatabaseCopies();
    if (!Globals::LoadPaths()) {
        return ReportNoCookieFiles();
    }
    return command(form);
}

std::string SitesText(const std::vector<std::string>& sites) {
    std::string text;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        text += (i == 0 ? "" : " ") + Escaped(sites[i]);
    }
    return text;
}

// A file the keep list touches has a fourth field: the sites kept.
std::string PreviewText(const PreviewLine& line) {
    std::string text = std::string(PreviewStateName(line.state)) + '\t' + Escaped(line.path) +
                       '\t' + SitesText(line.sites);
    if (line.state == PreviewState::Rewrite || line.state == PreviewState::Keep) {
        text += '\t' + SitesText(line.kept);
    }
    return text;
}

std::string FilesDeletedText(int deleted, int rewritten) {
    std::string text =
        std::to_string(deleted) + (deleted == 1 ? " file deleted" : " files deleted");
    if (rewritten > 0) {
        text += ", " + std::to_string(rewritten) + " rewritten";
    }
    return text;
}

}  // namespace

int ReportNoCookieFiles() {
    SayOnStderr(
        "no cookie files have been found yet (the data folder holds no list); "
        "nothing was done");
    return kExitNoCookieFiles;
}

int ListCommand() {
    return WithKnownCookieFiles([](CookieMainForm& form) {
        for (const PreviewLine& line : PreviewCutPass(form)) {
            std::cout << PreviewText(line) << '\n';
        }
        return 0;
    });
}

int CutCommand() {
    const std::optional<platform::FolderLock> lock = platform::FolderLock::TryExclusive();
    if (!lock) {
        SayOnStderr(
            "a Crumbsweep window or another cut is using this data folder; nothing was cut");
        return kExitFolderBusy;
    }
    return WithKnownCookieFiles([](CookieMainForm& form) {
        const CutOutcome outcome = form.CutCookies(false);
        for (const std::string& site : form.TempFileList.Items()) {
            std::cout << Escaped(site) << '\n';
        }
        std::cout << FilesDeletedText(outcome.filesDeleted, outcome.filesRewritten) << '\n';
        if (outcome.failed) {
            SayOnStderr("could not cut " + Escaped(outcome.failedFile) + " (" +
                        Escaped(outcome.reason) +
                        "); it and the files after it are left for the next cut");
            return kExitCutFailed;
        }
        return 0;
    });
}
