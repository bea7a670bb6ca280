#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

using platform::Command;

struct AcceptedCase {
    std::vector<std::string> arguments;
    Command command;
    std::optional<std::string> dataFolder;
    bool desktopFolder;
};

void PrintTo(const AcceptedCase& c, std::ostream* out) {
    for (const std::string& argument : c.arguments) {
        *out << "[" << argument << "] ";
    }
}

class CommandLineAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CommandLineAcceptedTest, GivesTheCommandAndFolder) {
    const AcceptedCase& c = GetParam();
    const platform::CommandLine parsed = platform::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.command, c.command);
    EXPECT_EQ(parsed.dataFolder, c.dataFolder);
    EXPECT_EQ(parsed.desktopFolder, c.desktopFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAcceptedTest,
    ::testing::Values(
        AcceptedCase{{}, Command::Window, std::nullopt, false},
        AcceptedCase{{"--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{{"--version"}, Command::Version, std::nullopt, false},
        AcceptedCase{{"--help", "--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{{"-h"}, Command::Help, std::nullopt, false},
        AcceptedCase{{"-h", "--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{{"--"}, Command::Window, std::nullopt, false},
        AcceptedCase{{"--cut", "--"}, Command::Cut, std::nullopt, false},
        AcceptedCase{{"--data-folder", "/srv/x y"}, Command::Window, "/srv/x y", false},
        AcceptedCase{{"--data-folder=rel/dir"}, Command::Window, "rel/dir", false},
        // A value after "=" is taken as written, even when it looks like an option.
        AcceptedCase{{"--data-folder=--desktop"}, Command::Window, "--desktop", false},
        AcceptedCase{{"--data-folder", "-x"}, Command::Window, "-x", false},
        AcceptedCase{{"--desktop"}, Command::Window, std::nullopt, true},
        AcceptedCase{{"--desktop", "--version"}, Command::Version, std::nullopt, true},
        AcceptedCase{{"--list"}, Command::List, std::nullopt, false},
        AcceptedCase{{"--cut", "--desktop"}, Command::Cut, std::nullopt, true},
        AcceptedCase{{"--data-folder", "d", "--cut"}, Command::Cut, "d", false}));

struct RejectedCase {
    std::vector<std::string> arguments;
    const char* reason;
};

void PrintTo(const RejectedCase& c, std::ostream* out) {
    for (const std::string& argument : c.arguments) {
        *out << "[" << argument << "] ";
    }
}

class CommandLineRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(CommandLineRejectedTest, SaysWhyInOneLine) {
    const RejectedCase& c = GetParam();
    try {
        platform::ParseCommandLine(c.arguments);
        FAIL() << "accepted";
    } catch (const platform::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejectedTest,
    ::testing::Values(
        RejectedCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
        RejectedCase{{"-x"}, "unknown option '-x'"},
        RejectedCase{{"-h", "--version"}, "option '--version' cannot be combined with '--help'"},
        RejectedCase{{"--", "--cut"}, "unexpected argument '--cut'"},
        RejectedCase{{"--list", "--", "Paths.txt"}, "unexpected argument 'Paths.txt'"},
        RejectedCase{{"--", "--"}, "unexpected argument '--'"},
        RejectedCase{{"--help=yes"}, "option '--help' takes no value"},
        RejectedCase{{"Paths.txt"}, "unexpected argument 'Paths.txt'"},
        RejectedCase{{"--data-folder"}, "option '--data-folder' needs a folder"},
        RejectedCase{{"--data-folder="}, "option '--data-folder' needs a folder"},
        RejectedCase{{"--data-folder", ""}, "option '--data-folder' needs a folder"},
        // The next option is not taken for the missing folder.
        RejectedCase{{"--data-folder", "--desktop"}, "option '--data-folder' needs a folder"},
        RejectedCase{{"--desktop", "--data-folder", "d"},
                     "option '--data-folder': the data folder is chosen only once"},
        RejectedCase{{"--data-folder", "a", "--data-folder", "b"},
                     "option '--data-folder': the data folder is chosen only once"},
        RejectedCase{{"--help", "--version"},
                     "option '--version' cannot be combined with '--help'"},
        RejectedCase{{"--list", "--cut"}, "option '--cut' cannot be combined with '--list'"},
        RejectedCase{{"--cut=now"}, "option '--cut' takes no value"},
        // Whatever else the line holds, an unknown option is reported.
        RejectedCase{{"--help", "--bogus"}, "unknown option '--bogus'"},
        // Only the window is started at log-in.
        RejectedCase{{"--autostart", "--list"},
                     "option '--autostart' cannot be combined with '--list': it starts the window"},
        RejectedCase{{"--cut", "--desktop", "--autostart"},
                     "option '--autostart' cannot be combined with '--cut': it starts the window"},
        RejectedCase{{"--autostart=yes"}, "option '--autostart' takes no value"},
        RejectedCase{{"--autostart", "--autostart"}, "option '--autostart' is given twice"}));

TEST(CommandLineAutostart, GoesWithTheWindowAndTheDataFolderOptions) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--autostart"},
                                               {"--desktop", "--autostart"},
                                               {"--autostart", "--data-folder", "d"}}) {
        const platform::CommandLine parsed = platform::ParseCommandLine(arguments);
        EXPECT_EQ(parsed.command, Command::Window);
        EXPECT_TRUE(parsed.autostart);
    }
    EXPECT_FALSE(platform::ParseCommandLine({"--desktop"}).autostart);
}

}  // namespace
