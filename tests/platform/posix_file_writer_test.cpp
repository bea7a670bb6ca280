/*
 * Checks platform::TextFileWriter, which gathers new content under a hidden name beside the target
 * and lets it take the target's place at Close. Until Close the old file must stay whole, whether
 * the writer is destroyed, the process exits or a SIGKILL arrives. The tests also cover modes,
 * links, refused targets and the removal of hidden files that ended processes left. Several tests
 * fork, use pipes or change the umask, so the order of closing, waiting and restoring matters in
 * them.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "posix_ordinary_user.h"
#include "support/case_name.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// Differs from the "new" line the tests save, so a read shows which of the two contents is in
// place.
const std::string kOld = "old line\r\n";

class PosixFileWriterTest : public ::testing::Test {
  protected:
    // Every name in the working folder, hidden ones included.
    std::vector<std::string> NamesInWork() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(drive.Native("work"))) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives names in no fixed order; sorting makes the comparison with a
        // literal list reliable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Tests put files and links straight into work without making it, so they rely on TempDrive
    // providing that folder.
    testing_support::TempDrive drive;
};

TEST_F(PosixFileWriterTest, WritesEachLineFollowedByCrLf) {
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("a");
    writer.WriteLine("");
    // A line feed inside a line passes unchanged; CR LF is added just at the end of each WriteLine
    // call.
    writer.WriteLine("b\nc");
    writer.Close();
    EXPECT_EQ(drive.Read("work/Paths.txt"), "a\r\n\r\nb\nc\r\n");
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, TheOldContentStaysUntilCloseReplacesIt) {
    drive.Write("work/Paths.txt", kOld);
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("new");
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
    writer.Close();
    EXPECT_EQ(drive.Read("work/Paths.txt"), "new\r\n");
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, DestroyedWithoutCloseLeavesTheTargetAsItWas) {
    drive.Write("work/Paths.txt", kOld);
    {
        // Each line takes 102 bytes with its CR LF, so the loop writes 2,040,000 bytes, and still
        // none of them may show in the target.
        platform::TextFileWriter writer("c:\\work\\Paths.txt");
        for (int i = 0; i < 20000; ++i) {  // well past what is kept in memory
            writer.WriteLine(std::string(100, 'n'));
        }
    }
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
    {
        platform::TextFileWriter writer("c:\\work\\New.txt");
        writer.WriteLine("never closed");
    }
    // Neither New.txt nor a hidden file may remain: a writer destroyed without Close removes what
    // it had begun.
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, LargeContentSurvivesWhole) {
    std::string expected;
    {
        platform::TextFileWriter writer("c:\\work\\big.txt");
        for (int i = 0; i < 20000; ++i) {
            // The leading number makes each line different, so a block lost, repeated or written
            // out of order would change the text.
            const std::string line = std::to_string(i) + std::string(97, 'x');
            writer.WriteLine(line);
            expected += line + "\r\n";
        }
        writer.Close();
    }
    EXPECT_EQ(drive.Read("work/big.txt"), expected);
}

TEST_F(PosixFileWriterTest, ReplacesTheFileWhoseNameDiffersInCase) {
    drive.Write("work/paths.txt", kOld);
    platform::TextFileWriter writer("c:\\WORK\\PATHS.TXT");
    writer.WriteLine("new");
    writer.Close();
    // The name on disk keeps its own spelling; a second file called PATHS.TXT would show in this
    // list.
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"paths.txt"});
    EXPECT_EQ(drive.Read("work/paths.txt"), "new\r\n");
}

TEST_F(PosixFileWriterTest, TheReplacementKeepsThePermissionsOfTheOldFile) {
    drive.Write("work/CPrefs.txt", kOld);
    fs::permissions(drive.Native("work/CPrefs.txt"), fs::perms(0640));
    platform::TextFileWriter writer("c:\\work\\CPrefs.txt");
    writer.Close();
    EXPECT_EQ(fs::status(drive.Native("work/CPrefs.txt")).permissions(), fs::perms(0640));
}

// The stores list where the user has been: a new one is the owner's alone,
// whether the umask would have left it open to everyone or closed to its owner.
TEST_F(PosixFileWriterTest, ANewFileIsReadableByItsOwnerAloneWhateverTheUmask) {
    // With 0277 a mode given just at creation falls short: 0600 & ~0277 is 0400, which lacks the
    // owner's write bit. With 0 the danger is the reverse, a file left open to others.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        // Each round needs a new file, since an existing one would pass its own mode on. In the
        // first round there is nothing to remove, which fs::remove accepts without throwing.
        fs::remove(drive.Native("work/CPrefs.txt"));
        const mode_t previous = umask(mask);
        {
            platform::TextFileWriter writer("c:\\work\\CPrefs.txt");
            writer.WriteLine("new");
            writer.Close();
        }
        // The umask belongs to the whole process, so it is put back before anything else creates
        // files.
        umask(previous);
        EXPECT_EQ(fs::status(drive.Native("work/CPrefs.txt")).permissions(), fs::perms(0600));
    }
}

TEST_F(PosixFileWriterTest, AnOldFileKeepsItsModeUnderAnOpenUmask) {
    drive.Write("work/Paths.txt", kOld);
    fs::permissions(drive.Native("work/Paths.txt"), fs::perms(0644));
    const mode_t previous = umask(0);
    {
        platform::TextFileWriter writer("c:\\work\\Paths.txt");
        writer.Close();
    }
    umask(previous);
    EXPECT_EQ(fs::status(drive.Native("work/Paths.txt")).permissions(), fs::perms(0644));
}

TEST_F(PosixFileWriterTest, ASymbolicLinkIsWrittenThrough) {
    drive.Write("elsewhere/real.txt", kOld);
    fs::create_symlink(drive.Native("elsewhere/real.txt"), drive.Native("work/Paths.txt"));
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("new");
    writer.Close();
    // Renaming the new file over the link's own name would have turned the link into a regular
    // file.
    EXPECT_TRUE(fs::is_symlink(drive.Native("work/Paths.txt")));
    EXPECT_EQ(drive.Read("elsewhere/real.txt"), "new\r\n");
}

// What the link points to is found as the system names it: a "\\" in the
// target's name is part of the name, never a way into a folder beside it.
TEST_F(PosixFileWriterTest, ALinkToAFileWhoseNameHoldsABackslashIsWrittenThrough) {
    drive.Write("elsewhere/my\\real.txt", kOld);
    // This decoy stands where the target's path would lead if its backslash were read as a
    // separator; its unchanged text shows that the save went elsewhere.
    drive.Write("elsewhere/my/real.txt", "someone else's\r\n");
    fs::create_symlink(drive.Native("elsewhere/my\\real.txt"), drive.Native("work/Paths.txt"));
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("new");
    writer.Close();
    EXPECT_TRUE(fs::is_symlink(drive.Native("work/Paths.txt")));
    EXPECT_EQ(drive.Read("elsewhere/my\\real.txt"), "new\r\n");
    EXPECT_EQ(drive.Read("elsewhere/my/real.txt"), "someone else's\r\n");
}

TEST_F(PosixFileWriterTest, WhatCannotBeReplacedFailsOnOpen) {
    drive.MakeDir("work/folder");
    // A plain open of a pipe for writing waits for a reader, so a writer that tried it would hang
    // here instead of failing.
    ASSERT_EQ(mkfifo(drive.Native("work/pipe").c_str(), 0600), 0);
    for (const char* path : {"c:\\missing\\x.txt", "c:\\work\\folder", "c:\\work\\pipe",
                             "q:\\x.txt", "relative.txt"}) {
        // The braces matter: with parentheses the statement would declare a variable named path
        // instead of building a writer from the path.
        EXPECT_THROW(platform::TextFileWriter{path}, platform::Failure) << path;
    }
    EXPECT_TRUE(fs::is_directory(drive.Native("work/folder")));
    EXPECT_TRUE(fs::is_fifo(drive.Native("work/pipe")));
}

TEST_F(PosixFileWriterTest, WritingAfterCloseFails) {
    platform::TextFileWriter writer("c:\\work\\a.txt");
    writer.Close();
    EXPECT_THROW(writer.WriteLine("late"), platform::Failure);
    // A second Close is accepted and does nothing more; the refused line has not reached the file,
    // which stays empty.
    EXPECT_NO_THROW(writer.Close());
    EXPECT_EQ(drive.Read("work/a.txt"), "");
}

// Tells whether the constructor itself refuses the path. If it does not, the writer is destroyed
// without Close, so the old file is still untouched when the caller reads it.
bool OpeningFails(const char* path) {
    try {
        platform::TextFileWriter writer(path);
        return false;
    } catch (const platform::Failure&) {
        return true;
    }
}

TEST_F(PosixFileWriterTest, AReadOnlyFolderFailsOnOpenAndKeepsTheOldFile) {
    drive.Write("store/Paths.txt", kOld);
    const auto folder = drive.Native("store");
    const auto file = drive.Native("store/Paths.txt");
    // The new content needs a name of its own in the folder, and 0555 forbids creating one, so the
    // refusal must come before any line is written.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file},
                                           [] { return OpeningFails("c:\\store\\Paths.txt"); }));
    EXPECT_EQ(drive.Read("store/Paths.txt"), kOld);
}

TEST_F(PosixFileWriterTest, AReadOnlyFileIsNotReplaced) {
    drive.Write("store/Paths.txt", kOld);
    const auto folder = drive.Native("store");
    const auto file = drive.Native("store/Paths.txt");
    // Renaming over a file depends on the folder's permissions, not the file's. The folder stays
    // writable here, so the writer has to respect the file's own mode by itself.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file},
                                           [] { return OpeningFails("c:\\store\\Paths.txt"); }));
    EXPECT_EQ(drive.Read("store/Paths.txt"), kOld);
}

// The program may end at once in the middle of a save (the line scrambler
// yields, and "Exit" ends the process there).
TEST_F(PosixFileWriterTest, EndingTheProcessInTheMiddleOfASaveKeepsTheOldContent) {
    drive.Write("work/Paths.txt", kOld);
    // The child must write this test's file, so it forks here instead of
    // starting the test anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    // std::_Exit runs no destructors, so the child's writer cannot tidy up. A hidden file may
    // therefore stay behind, and the test checks the target's content, not the list of names.
    EXPECT_EXIT(
        {
            platform::TextFileWriter writer("c:\\work\\Paths.txt");
            for (int i = 0; i < 20000; ++i) {
                writer.WriteLine(std::string(100, 'n'));
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
}

// A process that ended in the middle of a save may leave its new file under
// the hidden name; that of a process that no longer runs is removed. Nothing
// else is: another store's, a running process's (this one's own save may be
// under way), names of another form, and anything but a regular file.
struct CleanUpOccasion {
    const char* name;
    std::function<void(const std::string& path)> run;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const CleanUpOccasion& occasion, std::ostream* out) {
    *out << occasion.name;
}

// Both occasions must remove the same leftovers. The second one also replaces Paths.txt, which is
// why the test does not compare that file afterwards.
const CleanUpOccasion kOccasions[] = {
    {"AtStartUp", [](const std::string& path) { platform::RemoveInterruptedSaves(path); }},
    {"BeforeASave",
     [](const std::string& path) {
         platform::TextFileWriter writer(path);
         writer.WriteLine("new");
         writer.Close();
     }},
};

// The pid of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie whose pid still exists, and would
    // count as running.
    waitpid(child, nullptr, 0);
    return child;
}

class PosixInterruptedSaveTest : public PosixFileWriterTest,
                                 public ::testing::WithParamInterface<CleanUpOccasion> {};

TEST_P(PosixInterruptedSaveTest, LeftoversOfEndedProcessesAreRemovedAndNothingElse) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getpid());
    const std::vector<std::string> leftovers = {".Paths.txt.new-" + ended + "-0",
                                                ".Paths.txt.new-" + ended + "-17"};
    // In order: another store's file, this running process, pid 1 (running, though an ordinary
    // user may not signal it), no counter after the pid, a pid that is no number, an empty pid, no
    // leading dot, and a store name in another case.
    const std::vector<std::string> others = {".CPrefs.txt.new-" + ended + "-0",
                                             ".Paths.txt.new-" + running + "-0",
                                             ".Paths.txt.new-1-0",
                                             ".Paths.txt.new-" + ended,
                                             ".Paths.txt.new-x-0",
                                             ".Paths.txt.new--0",
                                             "Paths.txt.new-" + ended + "-0",
                                             ".paths.txt.new-" + ended + "-0"};
    drive.Write("work/Paths.txt", kOld);
    for (const std::string& name : leftovers) {
        drive.Write("work/" + name, "half a save");
    }
    for (const std::string& name : others) {
        drive.Write("work/" + name, kOld);
    }
    // The name has the right form and an ended pid, so being a directory is all that protects it.
    drive.MakeDir("work/.Paths.txt.new-" + ended + "-1");

    GetParam().run("c:\\work\\Paths.txt");

    for (const std::string& name : leftovers) {
        EXPECT_FALSE(drive.Exists("work/" + name)) << name;
    }
    for (const std::string& name : others) {
        EXPECT_EQ(drive.Read("work/" + name), kOld) << name;
    }
    EXPECT_TRUE(fs::is_directory(drive.Native("work/.Paths.txt.new-" + ended + "-1")));
}

INSTANTIATE_TEST_SUITE_P(Occasions, PosixInterruptedSaveTest, ::testing::ValuesIn(kOccasions),
                         test_support::ByName());

// Store-like content (a header, then lines of scrambled characters), different
// in length so that a store cut short or mixed would show.
std::vector<std::string> StoreLines(int count, char seed) {
    std::vector<std::string> lines = {"Crumbsweep", std::to_string(count)};
    for (int i = 0; i < count; ++i) {
        std::string line(60, ' ');
        for (std::size_t j = 0; j < line.size(); ++j) {
            // The remainder keeps codes within 32 to 159, so no CR or LF can fall inside a line.
            // With seed 'a' (97) and i = 0, j = 3 gives 97 + 39 = 136, remainder 8, code 40.
            line[j] = static_cast<char>(32 + (seed + i * 7 + static_cast<int>(j) * 13) % 128);
        }
        lines.push_back(line);
    }
    return lines;
}

// Builds the exact bytes that Save must leave on disk, for comparison with the whole file.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

void Save(const std::vector<std::string>& lines) {
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    for (const std::string& line : lines) {
        writer.WriteLine(line);
    }
    writer.Close();
}

// The process is killed at a different moment of its saves in each trial.
TEST_F(PosixFileWriterTest, KilledInTheMiddleOfSavesTheStoreIsAlwaysOldOrNew) {
    const std::vector<std::string> first = StoreLines(1500, 'a');
    const std::vector<std::string> second = StoreLines(2500, 'q');
    const std::string firstText = Joined(first);
    const std::string secondText = Joined(second);
    // Gives the first trial a complete store, even if its child is killed before it finishes a
    // save.
    Save(first);
    constexpr int kTrials = 120;
    for (int trial = 0; trial < kTrials; ++trial) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(started[0]);
            const char ready = 'r';
            // The byte tells the parent that the child is about to start saving, so the delay
            // below is not spent on the fork.
            static_cast<void>(write(started[1], &ready, 1));
            for (int save = 0;; ++save) {
                Save(save % 2 == 0 ? second : first);
            }
        }
        // With the parent's write end closed, a child that dies early makes read return 0 and the
        // assertion fail, instead of a wait without end.
        close(started[1]);
        char ready = 0;
        ASSERT_EQ(read(started[0], &ready, 1), 1);
        close(started[0]);
        // volatile keeps the compiler from dropping the loop. The delay grows from no steps in
        // trial 0 to 2,380,000 in trial 119, which spreads the kills over the saves.
        [[maybe_unused]] volatile int sink = 0;
        for (int spin = 0; spin < trial * 20000; ++spin) {
            sink = spin;
        }
        kill(saver, SIGKILL);
        int status = 0;
        // Waiting ensures that the child writes no more before the store is read, and frees its
        // pid so that later saves see it as ended.
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        const std::string store = drive.Read("work/Paths.txt");
        ASSERT_TRUE(store == firstText || store == secondText)
            << "trial " << trial << ": a store of " << store.size() << " bytes";
    }
    // Killed children may have left hidden files; this save must clear them away as leftovers of
    // ended processes.
    Save(first);
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

}  // namespace

namespace {

TEST_F(PosixFileWriterTest, RawBytesGoAsGivenAndAnExistingFileKeepsItsMode) {
    platform::TextFileWriter writer("c:\\work\\Keep.txt");
    writer.Write("a\rb\n");
    // The length is given because a string built from the bare literal would end at the zero byte.
    writer.Write(std::string("\0c", 2));
    writer.Close();
    EXPECT_EQ(drive.Read("work/Keep.txt"), std::string("a\rb\n\0c", 6));
    EXPECT_EQ(fs::status(drive.Native("work/Keep.txt")).permissions(), fs::perms(0600));

    // 0664 differs from the 0600 of a new file, and a umask of 022 would cut it to 0644, so either
    // mistake would show.
    fs::permissions(drive.Native("work/Keep.txt"), fs::perms(0664));
    platform::TextFileWriter again("c:\\work\\Keep.txt");
    again.Write("x");
    again.Close();
    EXPECT_EQ(fs::status(drive.Native("work/Keep.txt")).permissions(), fs::perms(0664));
}

TEST_F(PosixFileWriterTest, AWriterNotThroughLinksLeavesALinkAndWhatItNamesAlone) {
    drive.Write("work/target.txt", kOld);
    fs::create_symlink("target.txt", drive.Native("work/link.txt"));
    EXPECT_THROW(platform::TextFileWriter("c:\\work\\link.txt",
                                          platform::WriteOptions{.throughLink = false}),
                 platform::Failure);
    EXPECT_TRUE(fs::is_symlink(drive.Native("work/link.txt")));
    EXPECT_EQ(drive.Read("work/target.txt"), kOld);
    // The refusal must also leave no hidden file beside the link.
    EXPECT_EQ(NamesInWork(), (std::vector<std::string>{"link.txt", "target.txt"}));
}

}  // namespace
