#include "cutting/cutting_commands.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "cutting/command_output.h"
#include "cutting/cut_preview.h"
#include "cutting/cutting_texts.h"
#include "cutting/keep_list.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/texts.h"

namespace {

void SayOnStderr(const std::string& text) {
    std::cerr << "crumbsweep: " << text << '\n';
}

// A failure's words as stderr gives them: the stored path they name, named
// natively, and every unsafe byte escaped.
std::string ShownReason(std::string reason, const std::string& storedPath) {
    const std::string native = platform::NativeNameOf(storedPath);
    if (!storedPath.empty()) {
        for (std::size_t at = reason.find(storedPath); at != std::string::npos;
             at = reason.find(storedPath, at + native.size())) {
            reason.replace(at, storedPath.size(), native);
        }
    }
    return EscapedText(reason);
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
        SayOnStderr(EscapedText(request.text));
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
        SayOnStderr(
            platform::Shown(cutting_texts::kDataFolderUnreadable, {EscapedText(failure.what())}));
        return false;
    }
}

// LoadPaths found no cookie file: 3 when there is no list to speak of, 1
// when the list is there but cannot be used, saying why.
int ReportUnloadedList() {
    if (const std::optional<std::string> reason = Globals::WhyListUnusable()) {
        SayOnStderr(platform::Shown(cutting_texts::kListUnusable,
                                    {EscapedText(platform::NativeNameOf(Globals::PathsFile)),
                                     ShownReason(*reason, Globals::PathsFile)}));
        return kExitCutFailed;
    }
    return ReportNoCookieFiles();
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
        return ReportUnloadedList();
    }
    return command(form);
}

// A file the keep list touches has a fourth field: the sites kept.
std::string LineText(const PreviewLine& line) {
    const bool keeps = line.state == PreviewState::Rewrite || line.state == PreviewState::Keep;
    return FileLineText(PreviewStateName(line.state), line.path, line.sites,
                        keeps ? &line.kept : nullptr);
}

}  // namespace

int ReportNoCookieFiles() {
    SayOnStderr(platform::Shown(cutting_texts::kNoListYet));
    return kExitNoCookieFiles;
}

int ListCommand() {
    return WithKnownCookieFiles([](CookieMainForm& form) {
        for (const PreviewLine& line : PreviewCutPass(form)) {
            std::cout << LineText(line) << '\n';
        }
        return 0;
    });
}

int CutCommand() {
    const std::optional<platform::FolderLock> lock = platform::FolderLock::TryExclusive();
    if (!lock) {
        SayOnStderr(platform::Shown(cutting_texts::kFolderBusy));
        return kExitFolderBusy;
    }
    return WithKnownCookieFiles([](CookieMainForm& form) {
        const CutOutcome outcome = form.CutCookies(false);
        for (const PreviewLine& line : outcome.files) {
            std::cout << LineText(line) << '\n';
        }
        std::cout.flush();
        if (outcome.someReadInPart) {
            SayOnStderr(platform::Shown(cutting_texts::kFileReadInPart));
        }
        if (outcome.failed) {
            SayOnStderr(platform::Shown(cutting_texts::kCutStopped,
                                        {EscapedText(platform::NativeNameOf(outcome.failedFile)),
                                         ShownReason(outcome.reason, outcome.failedFile)}));
        }
        std::cout << ClosingLineText(outcome.filesDeleted, outcome.filesRewritten) << '\n';
        return outcome.failed ? kExitCutFailed : 0;
    });
}
