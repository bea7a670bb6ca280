// Where the event loop calls the program: nothing that a handler throws may
// pass through the toolkit, which cannot unwind, so it stops here.
#include <exception>
#include <new>
#include <string>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/posix/walk/program_turns.h"
#include "platform/qt/application_state.h"
#include "platform/qt/text_conversion.h"

namespace platform {

namespace {

std::string ReasonOf(const std::exception_ptr& escaped) {
    try {
        std::rethrow_exception(escaped);
    } catch (const std::bad_alloc&) {
        return Shown(platform_texts::kOutOfMemory);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return Shown(platform_texts::kUnexpectedError);
    }
}

void TellWhatCouldNotBeDone(const std::string& task, const std::exception_ptr& escaped) {
    try {
        MsgBox(Shown(platform_texts::kTaskNotFinished, {task, ReasonOf(escaped)}), Buttons::Ok,
               qt::FromShown(qt::DefaultTitle()));
    } catch (...) {
        // Not even the box could be shown; the program still goes on.
    }
}

}  // namespace

void RunHandler(const std::string& task, const std::function<void()>& handler) {
    posix::BeginNewTurn();
    try {
        handler();
    } catch (...) {
        TellWhatCouldNotBeDone(task, std::current_exception());
    }
}

}  // namespace platform
