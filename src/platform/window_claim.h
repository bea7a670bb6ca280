#pragma once
// One window per data folder.
//
// A window claims its data folder (the working directory) by the folder's
// device and inode number, so that every way of naming the folder makes the
// same claim: an exclusive lock that only windows take, kept in the user's
// runtime folder and dropped by the kernel however the window ends (a crash
// included). The window holding the claim listens on a local socket of the
// same name; a second start on the folder asks it there to come to the front.
// A cut from the command line is kept apart by the FolderLock alone.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class WindowClaim {
  public:
    // Tries to take the claim of the working directory without waiting. Where
    // no claim can be made (no runtime folder, no locks), the claim is held
    // without effect: windows then start as they always could.
    static WindowClaim Take();

    // True when this process holds the claim.
    bool Held() const;
    // The claim is held elsewhere: asks that window to come to the front.
    // True when it said it did, within two seconds.
    bool AskHolderToComeToFront();
    // Blocks until the claim is free, then holds it. For a holder that
    // cannot be reached: it may hang, or be ending; once it has gone, this
    // start goes on as the window of the folder.
    void WaitAndTake();
    // From now on, the request of a second start runs onRequest on the
    // window thread (at the next pass of the event loop). Needs the claim.
    void AnswerRequests(const std::function<void()>& onRequest);

    ~WindowClaim();
    WindowClaim(WindowClaim&&) noexcept;
    WindowClaim& operator=(WindowClaim&&) = delete;
    WindowClaim(const WindowClaim&) = delete;
    WindowClaim& operator=(const WindowClaim&) = delete;

    struct State;

  private:
    explicit WindowClaim(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
