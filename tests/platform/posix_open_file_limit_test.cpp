/*
 * Checks that RaiseOpenFileLimit lifts the soft limit on open files to the hard limit or to
 * kEnoughOpenFiles, whichever is lower, and leaves a higher soft limit alone. Each case forks a
 * child that sets the limits, makes the call and reads them back. The child answers through its
 * exit status, which the parent checks.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include "platform/posix/process/open_file_limit.h"
#include "support/case_name.h"

namespace {

struct LimitCase {
    const char* name;
    rlim_t soft;
    rlim_t hard;
    rlim_t expectedSoft;
};

void PrintTo(const LimitCase& limitCase, std::ostream* out) {
    *out << limitCase.name << " (soft " << limitCase.soft << ", hard " << limitCase.hard << ")";
}

class PosixOpenFileLimitTest : public testing::TestWithParam<LimitCase> {};

// Each case runs in a child, which may lower its own hard limit for good.
TEST_P(PosixOpenFileLimitTest, RaisesTheSoftLimitTowardsTheHardOneAndNeverLowersIt) {
    const LimitCase& limitCase = GetParam();
    rlimit current{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &current), 0);
    // Raising a hard limit takes privilege, so a case that needs more than this process has is
    // skipped.
    if (current.rlim_max != RLIM_INFINITY && current.rlim_max < limitCase.hard) {
        GTEST_SKIP() << "the hard limit here is only " << current.rlim_max;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{limitCase.soft, limitCase.hard};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            // _exit skips the exit handlers and the buffered output that the child copied from the
            // test process.
            _exit(2);
        }
        platform::posix::RaiseOpenFileLimit();
        rlimit after{};
        getrlimit(RLIMIT_NOFILE, &after);
        _exit(after.rlim_cur == limitCase.expectedSoft && after.rlim_max == limitCase.hard ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "status 1: another soft limit than expected; 2: not set";
}

INSTANTIATE_TEST_SUITE_P(Limits, PosixOpenFileLimitTest,
                         testing::Values(LimitCase{"up_to_a_low_hard_limit", 256, 2048, 2048},
                                         LimitCase{"up_to_enough_below_a_high_hard_limit", 1024,
                                                   16384, platform::posix::kEnoughOpenFiles},
                                         LimitCase{"already_at_the_hard_limit", 512, 512, 512},
                                         LimitCase{"a_higher_soft_limit_is_kept", 8192, 16384,
                                                   8192}),
                         test_support::ByName());

}  // namespace
