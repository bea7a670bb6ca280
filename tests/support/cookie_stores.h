#pragma once
// Browser cookie stores made for a test by support/cookie_stores.py, with the
// browsers' own table layouts, and the locks and holders of a running browser.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs cookie_stores.py KIND FILE ARGS... ("firefox", "chromium", "other",
// "view"; "--wal", "HOST" adds a row only the store's "-wal" holds). Fails
// the test when the script does.
void MakeCookieStore(const std::string& kind, const std::filesystem::path& file,
                     const std::vector<std::string>& arguments = {});

// A child process that holds something a running browser holds, until it is
// destroyed (then it is killed and reaped).
class BrowserStandIn {
  public:
    // Holds a POSIX write lock on file (Firefox's ".parentlock").
    static BrowserStandIn HoldingLock(const std::filesystem::path& file);
    // Keeps file open for reading (Chromium's network service).
    static BrowserStandIn HoldingOpen(const std::filesystem::path& file);
    // Just runs; its pid names a live process.
    static BrowserStandIn Running();

    BrowserStandIn(BrowserStandIn&& other) noexcept;
    BrowserStandIn& operator=(BrowserStandIn&&) = delete;
    ~BrowserStandIn();
    pid_t Pid() const { return pid_; }

  private:
    explicit BrowserStandIn(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
};

// A pid that names no process now (a child that has ended and been reaped).
pid_t EndedPid();

// This machine's host name, as a SingletonLock names it.
std::string ThisHostName();

}  // namespace testing_support
