// The cookie file list store: what a save leaves in Paths.txt, what a load
// makes of every form of the file, and saves that fail or are cut short.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "store/events_during_yield.h"
#include "store/recorded_boxes.h"
#include "store/repeated_text.h"
#include "store/scramble_reference.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"

namespace {

namespace fs = std::filesystem;
using store_testing::EventsDuringYield;
using store_testing::EveryCodeAtEveryKeyPosition;
using store_testing::OneCodeScramble;
using store_testing::RecordedBoxes;

using List = std::vector<std::string>;

// A save with entries in the list leaves this caption even when the file cannot be written; a save
// of an empty list leaves the label alone.
const std::string kLabelShowingCookies = "Cookie(s) found.";

// PathsFile names the file by drive letter, and StoredBytes() reads that same file through the
// fixture's drive. A test that points PathsFile elsewhere has to read its own file instead.
class PathsStoreTest : public testing_support::MainFormTest {
  protected:
    PathsStoreTest() { Globals::PathsFile = "c:\\work\\Paths.txt"; }

    // Adds to the list without clearing it, so it counts on the empty list a test begins with. A
    // failed assertion leaves only this helper, not the calling test.
    static void SetList(const List& paths) {
        for (const std::string& path : paths) {
            ASSERT_TRUE(Globals::AppendCookieFile(path));
        }
    }
    static List CurrentList() {
        return List(Globals::CookieFiles.begin(),
                    Globals::CookieFiles.begin() + Globals::CookieFileCount);
    }
    // The state of a new run, keeping where the list is stored.
    static void StartNewRun() {
        // Copied before the reset and put back after it, so that the next load reads the file the
        // save wrote.
        const std::string pathsFile = Globals::PathsFile;
        Globals::ResetForTests();
        Globals::PathsFile = pathsFile;
    }
    std::string StoredBytes() const { return drive.Read("work/Paths.txt"); }
};

std::string ReadNative(const fs::path& path) {
    // Binary, so that line ends are compared as stored. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteNative(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

List Numbered(const std::string& stem, int count) {
    List paths;
    for (int i = 1; i <= count; ++i) {
        paths.push_back(stem + std::to_string(i) + ".txt");
    }
    return paths;
}

// ---- a save, then a load in a new run ---------------------------------------

struct StoredList {
    const char* name;
    List saved;
    List loaded;  // empty entries are not read back
};

// Has GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const StoredList& list, std::ostream* out) {
    *out << list.name;
}

class PathsRoundTrip : public PathsStoreTest, public ::testing::WithParamInterface<StoredList> {};

TEST_P(PathsRoundTrip, LoadGivesBackWhatWasSaved) {
    SetList(GetParam().saved);
    Globals::SavePaths();
    // The 2 are the header and count lines, so the full list of 101 takes 103. Empty entries have
    // lines too, though the load drops them. The count of CR alone matches only if no entry leaves
    // a bare CR in its stored form, which the every_byte case would show.
    EXPECT_EQ(CountOf(StoredBytes(), "\r\n"), GetParam().saved.size() + 2);
    EXPECT_EQ(CountOf(StoredBytes(), "\r"), GetParam().saved.size() + 2) << "one line per entry";

    StartNewRun();
    EXPECT_TRUE(Globals::LoadPaths());
    EXPECT_TRUE(Globals::Scrambled);
    EXPECT_EQ(CurrentList(), GetParam().loaded);
}

using store_test::Repeated;

const std::string kUtf8Path =
    "c:\\Users\\J\xc3\xbcrgen\\\xd0\x9c\xd0\xb0\xd1\x88\xd0\xb0\\\xe6\x97\xa5\\cookies.txt";
const std::string kEveryByte = EveryCodeAtEveryKeyPosition();

// The scrambling key has 33 characters, so the key_lengths entries end with the key, one past it
// and after two full runs. The list has 101 slots, and full_list fills them all.
INSTANTIATE_TEST_SUITE_P(
    Lists, PathsRoundTrip,
    ::testing::Values(
        StoredList{"ascii",
                   {"c:\\windows\\cookies.txt", "d:\\netscape\\users\\ann\\cookies.txt"},
                   {"c:\\windows\\cookies.txt", "d:\\netscape\\users\\ann\\cookies.txt"}},
        StoredList{"empty_entries", {"", "c:\\a.txt", "", "c:\\b.txt"}, {"c:\\a.txt", "c:\\b.txt"}},
        StoredList{"key_lengths",
                   {Repeated("c:\\k\\", 33), Repeated("c:\\k\\", 34), Repeated("c:\\k\\", 66)},
                   {Repeated("c:\\k\\", 33), Repeated("c:\\k\\", 34), Repeated("c:\\k\\", 66)}},
        StoredList{"utf8_names", {kUtf8Path}, {kUtf8Path}},
        // CR, LF and NUL included: every byte at every key position.
        StoredList{"every_byte", {kEveryByte, "c:\\after.txt"}, {kEveryByte, "c:\\after.txt"}},
        StoredList{"forty_thousand_characters",
                   {Repeated("c:\\deep\\\xc3\xa9t\xc3\xa9", 40000)},
                   {Repeated("c:\\deep\\\xc3\xa9t\xc3\xa9", 40000)}},
        StoredList{"full_list", Numbered("c:\\f", 101), Numbered("c:\\f", 101)}),
    test_support::ByName());

// The bytes are spelled out instead of built with OneCodeScramble, which pins the format itself.
// The header stays readable, the count of 2 is scrambled like a path, and each line starts the key
// afresh.
TEST_F(PathsStoreTest, SavedFileHoldsHeaderCountAndScrambledPaths) {
    SetList({"c:\\cookies.txt", "d:\\netscape\\cookies.txt"});
    Globals::SavePaths();
    EXPECT_EQ(StoredBytes(),
              "Crumbsweep\r\n"
              "\x79\r\n"
              "\x28\x29\x4a\x7a\x3e\x35\x7c\x24\x3d\x61\x79\x36\x6d\x3c\r\n"
              "\x2f\x29\x4a\x77\x34\x2e\x64\x2e\x39\x62\x32\x5e\x76\x27\x21\x73\x3b\x31\x67\x64"
              "\x37\x6e\x24\r\n");
}

// ---- what a load makes of a file --------------------------------------------

struct ListFile {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no file
    List loaded;
    bool scrambled;
};

void PrintTo(const ListFile& file, std::ostream* out) {
    *out << file.name;
}

class PathsReading : public PathsStoreTest, public ::testing::WithParamInterface<ListFile> {};

TEST_P(PathsReading, LoadsTheEntriesOfTheFile) {
    if (GetParam().bytes) {
        drive.Write("work/Paths.txt", *GetParam().bytes);
    }
    // The list starts empty here, so success means at least one entry: a file with only a header
    // sets Scrambled, yet LoadPaths() returns false.
    EXPECT_EQ(Globals::LoadPaths(), !GetParam().loaded.empty());
    EXPECT_EQ(CurrentList(), GetParam().loaded);
    EXPECT_EQ(Globals::Scrambled, GetParam().scrambled);
}

// Built with the reference scrambler and not Globals::EncodeLine, so loads are not checked against
// the code that saves use. The text must have a one-code form.
std::string Scrambled(const std::string& plain) {
    return OneCodeScramble(plain) + "\r\n";
}

// The count need not match the paths, so that a load can be shown to ignore it.
std::string ScrambledFile(const std::string& header, const std::string& count, const List& paths) {
    std::string bytes = header + "\r\n" + Scrambled(count);
    for (const std::string& path : paths) {
        bytes += Scrambled(path);
    }
    return bytes;
}

std::string PlainFile(const List& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The header is matched whole but without regard to case: "Crumbsweep " with a trailing blank is
// not one, so the file is taken as plain and its header and scrambled lines become three entries.
// A count of 5 before seven paths still loads seven. In the plain form an empty line is an entry
// only in first place. CR ends a line, with or without LF, while LF alone stays inside the entry.
// A line of kLineLimit characters is kept, one more is passed over, and of 120 paths the first 101
// are loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, PathsReading,
    ::testing::Values(
        ListFile{"no_file", std::nullopt, {}, false}, ListFile{"empty_file", "", {}, false},
        ListFile{"header_in_upper_case",
                 ScrambledFile("CRUMBSWEEP", "1", {"c:\\a.txt"}),
                 {"c:\\a.txt"},
                 true},
        ListFile{"header_in_mixed_case",
                 ScrambledFile("crumbSweeP", "1", {"c:\\a.txt"}),
                 {"c:\\a.txt"},
                 true},
        ListFile{"header_with_trailing_blank",
                 ScrambledFile("Crumbsweep ", "1", {"c:\\a.txt"}),
                 {"Crumbsweep ", OneCodeScramble("1"), OneCodeScramble("c:\\a.txt")},
                 false},
        ListFile{"count_line_ignored", ScrambledFile("Crumbsweep", "5", Numbered("c:\\p", 7)),
                 Numbered("c:\\p", 7), true},
        ListFile{"header_and_count_only", ScrambledFile("Crumbsweep", "1", {}), {}, true},
        ListFile{"header_only", "Crumbsweep\r\n", {}, true},
        ListFile{"header_only_without_line_end", "Crumbsweep", {}, true},
        ListFile{
            "empty_lines_after_the_first_passed_over",
            ScrambledFile("Crumbsweep", "2", {"c:\\a.txt"}) + "\r\n\r\n" + Scrambled("c:\\b.txt"),
            {"c:\\a.txt", "c:\\b.txt"},
            true},
        ListFile{"plain_form",
                 PlainFile({"c:\\a.txt", "", "d:\\b\nc.txt", "e:\\*.dat"}),
                 {"c:\\a.txt", "d:\\b\nc.txt", "e:\\*.dat"},
                 false},
        ListFile{"plain_form_with_empty_first_line",
                 PlainFile({"", "c:\\a.txt"}),
                 {"", "c:\\a.txt"},
                 false},
        ListFile{"plain_form_ended_by_cr_alone",
                 "c:\\a.txt\rc:\\b.txt",
                 {"c:\\a.txt", "c:\\b.txt"},
                 false},
        // Damaged files: what can be read is read.
        ListFile{"line_that_cannot_be_unscrambled_passed_over",
                 ScrambledFile("Crumbsweep", "3", {"c:\\a.txt"}) +
                     "c:\\\x05"
                     "bad\r\n" +
                     Scrambled("c:\\b.txt"),
                 {"c:\\a.txt", "c:\\b.txt"},
                 true},
        ListFile{"more_scrambled_paths_than_slots",
                 ScrambledFile("Crumbsweep", "120", Numbered("c:\\p", 120)), Numbered("c:\\p", 101),
                 true},
        ListFile{"more_plain_paths_than_slots", PlainFile(Numbered("c:\\p", 120)),
                 Numbered("c:\\p", 101), false},
        ListFile{"line_over_the_line_limit_passed_over",
                 ScrambledFile("Crumbsweep", "2", {"c:\\a.txt"}) +
                     std::string(platform::kLineLimit + 1, 'x') + "\r\n" + Scrambled("c:\\b.txt"),
                 {"c:\\a.txt", "c:\\b.txt"},
                 true},
        ListFile{"plain_first_line_over_the_line_limit_passed_over",
                 PlainFile({std::string(platform::kLineLimit + 1, 'c'), "c:\\a.txt"}),
                 {"c:\\a.txt"},
                 false},
        ListFile{"plain_line_at_the_line_limit_kept",
                 PlainFile({"c:\\a.txt", std::string(platform::kLineLimit, 'c')}),
                 {"c:\\a.txt", std::string(platform::kLineLimit, 'c')},
                 false}),
    test_support::ByName());

TEST_F(PathsStoreTest, LoadAppendsAfterTheEntriesAlreadyKnown) {
    SetList({"c:\\known.txt"});
    drive.Write("work/Paths.txt", ScrambledFile("Crumbsweep", "1", {"c:\\a.txt"}));
    EXPECT_TRUE(Globals::LoadPaths());
    EXPECT_EQ(CurrentList(), (List{"c:\\known.txt", "c:\\a.txt"}));
}

// ---- saving -------------------------------------------------------------------

TEST_F(PathsStoreTest, EmptyListIsNotSaved) {
    form->CookieNumberLabel.SetCaption("untouched");
    Globals::SavePaths();
    EXPECT_FALSE(drive.Exists("work/Paths.txt"));

    // With a file present, an empty list must not wipe it: the bytes, the flag and the label all
    // stay as they were.
    drive.Write("work/Paths.txt", "c:\\old.txt\r\n");
    Globals::SavePaths();
    EXPECT_EQ(StoredBytes(), "c:\\old.txt\r\n");
    EXPECT_FALSE(Globals::Scrambled);
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "untouched");
}

TEST_F(PathsStoreTest, SaveReplacesThePlainFormWholeAndSetsScrambled) {
    // The old file is far longer than the new one, 1011 bytes against 27, so a save that wrote
    // over it without cutting it off would leave a tail.
    drive.Write("work/Paths.txt", PlainFile(Numbered("c:\\old\\a-rather-long-path-", 30)));
    SetList({"c:\\new.txt"});
    Globals::SavePaths();
    EXPECT_TRUE(Globals::Scrambled);
    EXPECT_EQ(StoredBytes(), ScrambledFile("Crumbsweep", "1", {"c:\\new.txt"}));
    EXPECT_EQ(form->CookieNumberLabel.Caption(), kLabelShowingCookies);
}

// Handlers run at every character; until the save ends the old file is whole.
TEST_F(PathsStoreTest, SaveYieldsPerCharacterWhileTheOldFileStaysWhole) {
    const std::string oldBytes = ScrambledFile("Crumbsweep", "1", {"c:\\old.txt"});
    drive.Write("work/Paths.txt", oldBytes);
    SetList({"c:\\new\\cookies.txt"});
    int ticksSeeingTheOldFile = 0;
    EventsDuringYield events([&] {
        if (StoredBytes() == oldBytes) {
            ++ticksSeeingTheOldFile;
        }
    });
    Globals::SavePaths();
    // The 1 is the single digit of the count line and the path adds 18, so 19 ticks; the
    // unscrambled header yields nothing. As many ticks find the old bytes, so the new file takes
    // their place only after the last yield.
    const int characters = 1 + static_cast<int>(std::string("c:\\new\\cookies.txt").size());
    EXPECT_EQ(events.Ticks(), characters);
    EXPECT_EQ(ticksSeeingTheOldFile, characters);
    EXPECT_EQ(StoredBytes(), ScrambledFile("Crumbsweep", "1", {"c:\\new\\cookies.txt"}));
}

// A search finished from inside a save's yields saves the newer list; the
// interrupted save must not put the older one back.
TEST_F(PathsStoreTest, SaveRunInsideASaveKeepsTheNewerList) {
    SetList({"c:\\first.txt"});
    bool nestedSaveDone = false;
    EventsDuringYield events([&nestedSaveDone] {
        if (!nestedSaveDone) {
            // Set before the calls below, since the nested save yields as well and the outer save
            // goes on yielding afterwards; each such tick would otherwise append and save again.
            nestedSaveDone = true;
            Globals::AppendCookieFile("c:\\found-meanwhile.txt");
            Globals::SavePaths();
        }
    });
    Globals::SavePaths();
    ASSERT_TRUE(nestedSaveDone);
    EXPECT_EQ(StoredBytes(),
              ScrambledFile("Crumbsweep", "2", {"c:\\first.txt", "c:\\found-meanwhile.txt"}));
}

// Call it while PathsFile still names the file that failed, as the message is expected to hold
// that path. Of the reason after the opening, only its presence is checked.
void ExpectUnsavedListReported(const std::vector<platform::MessageRequest>& shown) {
    ASSERT_EQ(shown.size(), 1u);
    const std::string opening =
        "The list of cookie files could not be saved in " + Globals::PathsFile + ".\r";
    EXPECT_EQ(shown[0].text.substr(0, opening.size()), opening) << shown[0].text;
    EXPECT_GT(shown[0].text.size(), opening.size()) << "the reason follows";
    EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(shown[0].title, std::optional<std::string>("Crumbsweep"));
}

TEST_F(PathsStoreTest, ListThatCannotBeSavedIsReportedAndTheProgramGoesOn) {
    // A path that leads through a plain file cannot be created by any user, root included, so
    // unlike the read-only case below this one needs no skip.
    drive.Write("work/blocker", "a file where a folder should be");
    Globals::PathsFile = "c:\\work\\blocker\\Paths.txt";
    SetList({"c:\\a.txt"});
    RecordedBoxes boxes(dialogs);
    Globals::SavePaths();
    ExpectUnsavedListReported(boxes.shown);
    EXPECT_EQ(CurrentList(), (List{"c:\\a.txt"}));
    EXPECT_EQ(form->CookieNumberLabel.Caption(), kLabelShowingCookies);
    EXPECT_EQ(drive.Read("work/blocker"), "a file where a folder should be");
}

TEST_F(PathsStoreTest, ReadOnlyWorkingDirectoryKeepsTheOldList) {
    drive.MakeDir("work/locked");
    drive.Write("work/locked/Paths.txt", "c:\\old.txt\r\n");
    // Only the folder loses its write permission, not Paths.txt, so a save writing straight into
    // the old file could still get through; the expected report and the unchanged bytes rule that
    // out.
    fs::permissions(drive.Native("work/locked"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Permission bits do not bind root, so a real write is tried, and its trace removed before
    // skipping.
    if (std::ofstream(drive.Native("work/locked/probe"))) {
        fs::remove(drive.Native("work/locked/probe"));
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    Globals::PathsFile = "c:\\work\\locked\\Paths.txt";
    SetList({"c:\\a.txt"});
    RecordedBoxes boxes(dialogs);
    Globals::SavePaths();
    ExpectUnsavedListReported(boxes.shown);
    EXPECT_EQ(drive.Read("work/locked/Paths.txt"), "c:\\old.txt\r\n");
}

// The program ends in a handler that runs while the scrambler yields. The
// child process re-runs this test from its start on a drive of its own, so
// the parent hands it the file by its native path.
TEST_F(PathsStoreTest, ProgramEndedDuringASaveLeavesTheOldFileWhole) {
    constexpr const char* kFileVariable = "CRUMBSWEEP_TEST_INTERRUPTED_PATHS_FILE";
    // Tells a save that ran to its end from a program ended by the handler, which is expected to
    // exit with 0.
    constexpr int kSaveFinished = 42;
    // Without overwriting, a value already set is kept: the child inherits the parent's path and
    // must not replace it with one on its own drive, or the parent would check a file the child
    // never touched.
    setenv(kFileVariable, drive.Native("work/Paths.txt").c_str(), /*overwrite=*/0);
    const fs::path target = std::getenv(kFileVariable);
    const std::string oldBytes = ScrambledFile("Crumbsweep", "1", {"c:\\old.txt"});
    WriteNative(target, oldBytes);
    Globals::PathsFile = target.string();
    SetList({"c:\\new\\cookies.txt", "c:\\newer\\cookies.txt"});

    EXPECT_EXIT(
        {
            const fs::path ownDrive = drive.Root().parent_path();
            EventsDuringYield events([&ownDrive, &target] {
                // Asks whether target begins with ownDrive. If it does, the folder holds the file
                // the parent still has to read and must stay; if not, it is the child's own drive,
                // which nothing else would clear.
                if (target.string().rfind(ownDrive.string(), 0) != 0) {
                    std::error_code ignored;
                    fs::remove_all(ownDrive, ignored);  // EndProgram runs no destructor
                }
                platform::EndProgram();
            });
            Globals::SavePaths();
            std::exit(kSaveFinished);
        },
        ::testing::ExitedWithCode(0), "");
    // A value left behind would be kept by a second run of this test in the same process, which
    // would then aim at the earlier drive.
    unsetenv(kFileVariable);
    EXPECT_EQ(ReadNative(target), oldBytes);
}

}  // namespace
