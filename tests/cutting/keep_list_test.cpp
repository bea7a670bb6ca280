// The keep list: what Keep.txt gives, what an entry keeps, and how it is saved.
#include "cutting/keep_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/temp_drive.h"

namespace {

using Sites = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kKeepFile = "c:\\work\\Keep.txt";

TEST(KeepListRead, GivesTheUsableLinesInOrder) {
    testing_support::TempDrive drive;
    // In the last row "A.COM" and ".a.com" both count as repeats of "a.com", and the spelling that
    // came first is the one kept. The length row sets the limit exactly: 1024 characters pass,
    // 1025 do not.
    const struct {
        const char* what;
        std::string content;
        Sites sites;
    } cases[] = {
        {"an empty file", "", {}},
        {"every kind of line end",
         "a.com\r\nb.com\nc.com\rd.com",
         {"a.com", "b.com", "c.com", "d.com"}},
        {"blank, tab and empty lines are passed over", "a b\n\tb\nc\t\n\n \nok.org\n", {"ok.org"}},
        {"invalid UTF-8 is passed over, valid kept",
         "bad\xff.com\n\xc3\x28.com\n\xed\xa0\x80.com\n\xe6\x97\xa5\xe6\x9c\xac.jp\n",
         {"\xe6\x97\xa5\xe6\x9c\xac.jp"}},
        {"a line over 1 KiB is passed over",
         std::string(1025, 'a') + "\n" + std::string(1024, 'b') + "\nc.com\n",
         {std::string(1024, 'b'), "c.com"}},
        {"a repeat, in any letter case, is one entry",
         "a.com\nA.COM\n.a.com\nb.com\n",
         {"a.com", "b.com"}},
    };
    for (const auto& c : cases) {
        // The trace names the row in a failure message, as all rows share one expectation.
        SCOPED_TRACE(c.what);
        drive.Write("work/Keep.txt", c.content);
        EXPECT_EQ(KeepList::Read(kKeepFile).Sites(), c.sites);
    }
}

TEST(KeepListRead, AMissingUnreadableOrHugeFileStaysWithinItsBounds) {
    testing_support::TempDrive drive;
    EXPECT_TRUE(KeepList::Read(kKeepFile).Empty());
    EXPECT_TRUE(KeepList::Read("").Empty());
    // A folder under the file's name exists but cannot be read as a file; the result is an empty
    // list, not an exception.
    drive.MakeDir("work/Keep.txt");
    EXPECT_TRUE(KeepList::Read(kKeepFile).Empty());
    // The folder has to go first, since the next write needs its name for a file.
    fs::remove(drive.Native("work/Keep.txt"));

    // Only the first MiB is read: a site beyond it does not count.
    drive.Write("work/Keep.txt", "a.com\n" + std::string(2 * 1024 * 1024, '\n') + "b.com\n");
    EXPECT_EQ(KeepList::Read(kKeepFile).Sites(), Sites{"a.com"});
    // Here the cut at 1 MiB falls inside the run of x. What is left of that line is still far over
    // 1024 characters, so it is passed over and no shortened site comes out of it.
    drive.Write("work/Keep.txt", "a.com\n" + std::string(2 * 1024 * 1024, 'x'));
    EXPECT_EQ(KeepList::Read(kKeepFile).Sites(), Sites{"a.com"});
}

TEST(KeepListKeeps, ASiteOrItsSubdomainsIgnoringCaseAndLeadingDots) {
    const KeepList keep(Sites{"example.com", ".Sub.Other.org", "co"});
    const struct {
        const char* site;
        bool kept;
    } cases[] = {
        {"example.com", true},       {".example.com", true},
        {"EXAMPLE.Com", true},       {"www.example.com", true},
        {"a.b.example.com", true},   {"badexample.com", false},
        {"example.com.evil", false}, {"com", false},
        {"sub.other.org", true},     {"x.sub.other.org", true},
        {"other.org", false},        {"", false},
        {"..example.com", true},     {"www.abc.co", true},
        {"example.co.uk", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keep.Keeps(c.site), c.kept) << c.site;
    }
    // A list without entries must not be taken as one that keeps everything.
    EXPECT_FALSE(KeepList().Keeps("example.com"));
}

TEST(KeepListSave, WritesOneSiteALineNewFilesPrivateOldModesKept) {
    testing_support::TempDrive drive;
    KeepList keep;
    EXPECT_TRUE(keep.Add("a.com"));
    EXPECT_TRUE(keep.Add("b.org"));
    // Add reports false for a repeat in other letters, and the saved file below shows that the
    // list did not grow.
    EXPECT_FALSE(keep.Add("A.COM"));
    keep.Save(kKeepFile);
    EXPECT_EQ(drive.Read("work/Keep.txt"), "a.com\r\nb.org\r\n");
    EXPECT_EQ(fs::status(drive.Native("work/Keep.txt")).permissions(), fs::perms(0600));
    EXPECT_EQ(KeepList::Read(kKeepFile).Sites(), (Sites{"a.com", "b.org"}));

    // Widening the mode by hand makes the second save tell: had it put a new 0600 file in place of
    // the old one, the check below would see it.
    fs::permissions(drive.Native("work/Keep.txt"), fs::perms(0644));
    keep.Remove(0);
    keep.Save(kKeepFile);
    EXPECT_EQ(drive.Read("work/Keep.txt"), "b.org\r\n");
    EXPECT_EQ(fs::status(drive.Native("work/Keep.txt")).permissions(), fs::perms(0644));
    EXPECT_FALSE(keep.Keeps("a.com"));
    // A removed site is no longer a repeat, so adding it again succeeds.
    EXPECT_TRUE(keep.Add("a.com"));
}

TEST(KeepListSave, AFolderThatCannotBeWrittenIsAFailure) {
    testing_support::TempDrive drive;
    // Save throws instead of returning a result, so a caller that wants to show a message has to
    // catch platform::Failure.
    EXPECT_THROW(KeepList(Sites{"a.com"}).Save("c:\\missing\\Keep.txt"), platform::Failure);
}

TEST(IsSiteToKeep, RefusesWhatCannotMatch) {
    EXPECT_TRUE(IsSiteToKeep("example.com"));
    EXPECT_TRUE(IsSiteToKeep(".example.com"));
    EXPECT_FALSE(IsSiteToKeep(""));
    EXPECT_FALSE(IsSiteToKeep("example .com"));
    EXPECT_FALSE(IsSiteToKeep("example.com\t"));
}

}  // namespace
