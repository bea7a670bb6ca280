#include "platform/events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/controls.h"
#include "platform/posix/walk/program_turns.h"

namespace platform {

void DoEvents() {
    posix::BeginNewTurn();
    QCoreApplication::processEvents();
}

namespace {

// What one wait shares with the listener it leaves on the control; the
// listener outlives the wait and does nothing once the wait is over.
struct WaitState {
    QEventLoop* loop = nullptr;
    bool hidden = false;
};

}  // namespace

void WaitUntilHidden(const Control& control) {
    if (!control.Visible()) {
        return;
    }
    QEventLoop loop;
    auto state = std::make_shared<WaitState>();
    state->loop = &loop;
    // Listening changes none of the control's properties.
    const_cast<Control&>(control).AddVisibilityListener([state](bool visible) {
        if (!visible && state->loop != nullptr) {
            state->hidden = true;
            state->loop->quit();
        }
    });
    // Hidden, then shown again before this wait resumed: it goes on waiting.
    // A loop ended without the control being hidden means the application is
    // quitting, and then there is nothing left to wait for.
    do {
        state->hidden = false;
        loop.exec();
    } while (state->hidden && control.Visible());
    state->loop = nullptr;
}

void EndProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace platform
