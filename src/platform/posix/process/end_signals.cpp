#include "platform/posix/process/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"

namespace platform::posix {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipeReadEnd = -1;
volatile std::sig_atomic_t pipeWriteEnd = -1;

extern "C" void WriteSignalByte(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request to end: the byte may be dropped.
    [[maybe_unused]] const ssize_t ignored = write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

// Whoever started the program asked it to ignore signal (nohup for SIGHUP, a
// script's "&" for SIGINT). The system drops such a signal while it is
// ignored, so one sent before the handler is in place would be lost while a
// later one ended the program: a signal ignored at the start stays ignored.
bool StartedIgnoring(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

int InstallEndSignalPipe() {
    if (pipeReadEnd >= 0) {
        return pipeReadEnd;
    }
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        ThrowSystemFailure(platform_texts::kCannotWatchSignals, Shown(platform_texts::kSignalPipe));
    }
    pipeReadEnd = ends[0];
    pipeWriteEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) {
        if (StartedIgnoring(signal)) {
            continue;
        }
        if (sigaction(signal, &action, nullptr) != 0) {
            ThrowSystemFailure(platform_texts::kCannotWatchSignals,
                               Shown(platform_texts::kSignalHandler));
        }
    }
    return pipeReadEnd;
}

bool DrainEndSignalPipe(int readEnd) {
    bool any = false;
    char bytes[64];
    for (;;) {
        const ssize_t count = read(readEnd, bytes, sizeof bytes);
        if (count > 0) {
            any = true;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return any;
    }
}

}  // namespace platform::posix
