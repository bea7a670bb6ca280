/*
 * Makes cookie stores by running a Python script, and starts child processes that hold a lock, an
 * open file or nothing. ForkHolding returns a child's pid once its hold has run, and
 * BrowserStandIn owns that pid until its destructor kills and reaps the child.
 */
#include "support/cookie_stores.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace testing_support {

namespace {

// Closes the quotes around each single quote and escapes it for the shell: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Forks a child that runs hold() and then waits to be killed; returns once
// hold() has run, so the caller sees what it holds.
template <typename Hold>
pid_t ForkHolding(Hold hold) {
    int ready[2];
    if (pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        hold();
        const char done = 'x';
        (void)!write(ready[1], &done, 1);
        // The child must never return from here, or it would run the rest of the test a second
        // time.
        for (;;) {
            pause();
        }
    }
    // With the parent's write end closed, the read below ends even if the child dies before
    // writing.
    close(ready[1]);
    char done = 0;
    (void)!read(ready[0], &done, 1);
    close(ready[0]);
    return pid;
}

}  // namespace

void MakeCookieStore(const std::string& kind, const std::filesystem::path& file,
                     const std::vector<std::string>& arguments) {
    std::filesystem::create_directories(file.parent_path());
    std::string command = "python3 " + Quoted(CRUMBSWEEP_COOKIE_STORES_SCRIPT) + " " +
                          Quoted(kind) + " " + Quoted(file.string());
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

BrowserStandIn BrowserStandIn::HoldingLock(const std::filesystem::path& file) {
    const std::string path = file.string();
    return BrowserStandIn(ForkHolding([&path] {
        // The descriptor stays open on purpose, since closing it would drop the lock. The zeroed
        // start and length below cover the whole file.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fd, F_SETLK, &lock);
    }));
}

BrowserStandIn BrowserStandIn::HoldingOpen(const std::filesystem::path& file) {
    const std::string path = file.string();
    return BrowserStandIn(ForkHolding([&path] { open(path.c_str(), O_RDONLY); }));
}

BrowserStandIn BrowserStandIn::Running() {
    return BrowserStandIn(ForkHolding([] {}));
}

BrowserStandIn::BrowserStandIn(BrowserStandIn&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)) {}

BrowserStandIn::~BrowserStandIn() {
    // A moved-from object holds -1, and kill with -1 would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

pid_t EndedPid() {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
    return pid;
}

std::string ThisHostName() {
    char name[HOST_NAME_MAX + 1] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

}  // namespace testing_support
