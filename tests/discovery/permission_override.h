#pragma once
// Tests run as root, and root passes every permission check through two
// capabilities (overriding file permission bits, and reading and searching any
// folder). While a WithoutPermissionOverride lives, the calling thread gives up
// both, so a folder without permissions is as closed to it as to any user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        if (geteuid() != 0) {
            active_ = true;  // permission bits hold already
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        restore_ = active_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutPermissionOverride() {
        if (restore_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

    // True when permission bits now hold for this thread.
    bool Active() const { return active_; }

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
    bool restore_ = false;
};

}  // namespace testing_support
