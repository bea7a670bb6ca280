/*
 * Checks how platform::ParseCommandLine turns a list of arguments into a command, a data folder
 * and flags, or refuses it with a platform::UsageError. Two tables drive most of this: accepted
 * lines are compared with fields of the returned CommandLine, rejected ones with the exact text of
 * the exception. The accepted table does not look at the autostart flag, so a separate test at the
 * end covers it. The lists hold no program name; parsing starts at the first element.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "support/case_name.h"

namespace {

using platform::Command;

// A dataFolder of std::nullopt means that no folder was named. With "--desktop" it stays that way
// and desktopFolder alone carries the choice, so no row sets both; naming a folder after
// "--desktop" is an error in the rejected table.
struct AcceptedCase {
    const char* name;
    std::vector<std::string> arguments;
    Command command;
    std::optional<std::string> dataFolder;
    bool desktopFolder;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of AcceptedCase. Without it a failure would show the raw bytes of the struct instead of the
// row's name.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CommandLineAcceptedTest, GivesTheCommandAndFolder) {
    const AcceptedCase& c = GetParam();
    const platform::CommandLine parsed = platform::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.command, c.command);
    EXPECT_EQ(parsed.dataFolder, c.dataFolder);
    EXPECT_EQ(parsed.desktopFolder, c.desktopFolder);
}

// Some rows only make sense beside the rejected ones. "--data-folder", "-x" takes "-x" as the
// folder, while "--data-folder", "--desktop" is refused; a folder really called "--desktop" has to
// be given after "=". Repeating help is harmless, in either spelling, and a closing "--" leaves
// the command as it was: Window when alone, Cut after "--cut".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAcceptedTest,
    ::testing::Values(
        AcceptedCase{"no arguments", {}, Command::Window, std::nullopt, false},
        AcceptedCase{"help", {"--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{"version", {"--version"}, Command::Version, std::nullopt, false},
        AcceptedCase{"help twice", {"--help", "--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{"short help", {"-h"}, Command::Help, std::nullopt, false},
        AcceptedCase{"short and long help", {"-h", "--help"}, Command::Help, std::nullopt, false},
        AcceptedCase{"end of options alone", {"--"}, Command::Window, std::nullopt, false},
        AcceptedCase{"cut then end of options", {"--cut", "--"}, Command::Cut, std::nullopt, false},
        AcceptedCase{"data folder as the next argument",
                     {"--data-folder", "/srv/x y"},
                     Command::Window,
                     "/srv/x y",
                     false},
        AcceptedCase{"data folder after an equals sign",
                     {"--data-folder=rel/dir"},
                     Command::Window,
                     "rel/dir",
                     false},
        // A value after "=" is taken as written, even when it looks like an option.
        AcceptedCase{"value after the equals sign taken as written",
                     {"--data-folder=--desktop"},
                     Command::Window,
                     "--desktop",
                     false},
        AcceptedCase{
            "folder starting with a dash", {"--data-folder", "-x"}, Command::Window, "-x", false},
        AcceptedCase{"desktop", {"--desktop"}, Command::Window, std::nullopt, true},
        AcceptedCase{"desktop with version",
                     {"--desktop", "--version"},
                     Command::Version,
                     std::nullopt,
                     true},
        AcceptedCase{"list", {"--list"}, Command::List, std::nullopt, false},
        AcceptedCase{"cut from the desktop folder",
                     {"--cut", "--desktop"},
                     Command::Cut,
                     std::nullopt,
                     true},
        AcceptedCase{
            "cut from a data folder", {"--data-folder", "d", "--cut"}, Command::Cut, "d", false}),
    test_support::ByPrintedLabel());

// The reason is the complete message, so a change of wording in the parser has to be made here
// too.
struct RejectedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* reason;
};

void PrintTo(const RejectedCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(CommandLineRejectedTest, SaysWhyInOneLine) {
    const RejectedCase& c = GetParam();
    try {
        // The result is dropped, since merely getting past this call fails the test. An exception
        // of another type is not caught below and is reported by GoogleTest as a failure.
        platform::ParseCommandLine(c.arguments);
        FAIL() << "accepted";
    } catch (const platform::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), c.reason);
    }
}

// When two commands clash, the later option is named first: "--list", "--cut" gives "option
// '--cut' cannot be combined with '--list'". A short form is reported under its long name, so
// "-h", "--version" mentions '--help'. Autostart differs: it is named first whether it stands
// before "--list" or after "--cut". After "--" everything is a plain argument, even a second "--",
// and plain arguments are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejectedTest,
    ::testing::Values(
        RejectedCase{"unknown long option", {"--frobnicate"}, "unknown option '--frobnicate'"},
        RejectedCase{"unknown short option", {"-x"}, "unknown option '-x'"},
        RejectedCase{"short help and version",
                     {"-h", "--version"},
                     "option '--version' cannot be combined with '--help'"},
        RejectedCase{
            "option after the end of options", {"--", "--cut"}, "unexpected argument '--cut'"},
        RejectedCase{"argument after the end of options",
                     {"--list", "--", "Paths.txt"},
                     "unexpected argument 'Paths.txt'"},
        RejectedCase{"end of options twice", {"--", "--"}, "unexpected argument '--'"},
        RejectedCase{"value given to help", {"--help=yes"}, "option '--help' takes no value"},
        RejectedCase{
            "argument that is no option", {"Paths.txt"}, "unexpected argument 'Paths.txt'"},
        RejectedCase{"data folder missing at the end",
                     {"--data-folder"},
                     "option '--data-folder' needs a folder"},
        RejectedCase{"data folder empty after the equals sign",
                     {"--data-folder="},
                     "option '--data-folder' needs a folder"},
        RejectedCase{"data folder an empty argument",
                     {"--data-folder", ""},
                     "option '--data-folder' needs a folder"},
        // The next option is not taken for the missing folder.
        RejectedCase{"next option not taken for the folder",
                     {"--data-folder", "--desktop"},
                     "option '--data-folder' needs a folder"},
        RejectedCase{"desktop then data folder",
                     {"--desktop", "--data-folder", "d"},
                     "option '--data-folder': the data folder is chosen only once"},
        RejectedCase{"data folder twice",
                     {"--data-folder", "a", "--data-folder", "b"},
                     "option '--data-folder': the data folder is chosen only once"},
        RejectedCase{"help and version",
                     {"--help", "--version"},
                     "option '--version' cannot be combined with '--help'"},
        RejectedCase{
            "list and cut", {"--list", "--cut"}, "option '--cut' cannot be combined with '--list'"},
        RejectedCase{"value given to cut", {"--cut=now"}, "option '--cut' takes no value"},
        // Whatever else the line holds, an unknown option is reported.
        RejectedCase{
            "unknown option after help", {"--help", "--bogus"}, "unknown option '--bogus'"},
        // Only the window is started at log-in.
        RejectedCase{"autostart and list",
                     {"--autostart", "--list"},
                     "option '--autostart' cannot be combined with '--list': it starts the window"},
        RejectedCase{"autostart and cut",
                     {"--cut", "--desktop", "--autostart"},
                     "option '--autostart' cannot be combined with '--cut': it starts the window"},
        RejectedCase{
            "value given to autostart", {"--autostart=yes"}, "option '--autostart' takes no value"},
        RejectedCase{"autostart twice",
                     {"--autostart", "--autostart"},
                     "option '--autostart' is given twice"}),
    test_support::ByPrintedLabel());

// Autostart is tried alone, after a folder option and before one, so that its place on the line is
// shown not to matter.
TEST(CommandLineAutostart, GoesWithTheWindowAndTheDataFolderOptions) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--autostart"},
                                               {"--desktop", "--autostart"},
                                               {"--autostart", "--data-folder", "d"}}) {
        const platform::CommandLine parsed = platform::ParseCommandLine(arguments);
        EXPECT_EQ(parsed.command, Command::Window);
        EXPECT_TRUE(parsed.autostart);
    }
    // Shows that the flag comes from the option itself: "--desktop" also leads to the window, yet
    // must leave autostart false.
    EXPECT_FALSE(platform::ParseCommandLine({"--desktop"}).autostart);
}

}  // namespace
