/*
 * Lifts the process's soft limit of open files once it proves too low, within what the hard limit
 * permits.
 */
#include "platform/posix/process/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace platform::posix {

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= kEnoughOpenFiles) {
        return;
    }
    // From a soft limit of 1024, a hard limit of 2048 gives 2048, and an unlimited one gives 4096.
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY
                              ? rlim_t{kEnoughOpenFiles}
                              : std::min<rlim_t>(limit.rlim_max, kEnoughOpenFiles);
    if (wanted > limit.rlim_cur) {
        limit.rlim_cur = wanted;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace platform::posix
