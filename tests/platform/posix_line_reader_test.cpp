/*
 * Writes files of chosen bytes to a temporary drive and reads them back through
 * platform::TextFileReader, checking where lines split, which bytes ended them, how overlong lines
 * are cut and which paths refuse to open. The two table-driven suites pass their cases through
 * AllLines, which alternates AtEnd and ReadLine until the file is used up. Several inputs are
 * sized from kReadBlockSize so that a line end falls just before, on or after a block boundary.
 * The tests on huge files compare the process's own read counter before and after, to show that
 * only a small part was read.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/read_block.h"
#include "posix_ordinary_user.h"
#include "support/case_name.h"
#include "support/temp_drive.h"

namespace {

using platform::posix::kReadBlockSize;

// AtEnd is asked before each read, so an empty file gives no lines and a last line without an end
// still counts as one.
std::vector<std::string> AllLines(const std::string& path,
                                  platform::LineEnds ends = platform::LineEnds::CarriageReturn) {
    platform::TextFileReader reader(path, ends);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        lines.push_back(reader.ReadLine());
    }
    // Past the end ReadLine must throw: an empty string would look like a blank line of the file.
    // The reader is still open here, so the failure comes from the end of the file and not from
    // Close.
    EXPECT_THROW(reader.ReadLine(), platform::Failure);
    reader.Close();
    return lines;
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Shows the bytes of a case short and readable ("a\\r\\nb", long runs elided).
void PrintTo(const LinesCase& c, std::ostream* out) {
    std::string shown;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        // Keeps the first and last 16 bytes. With 100 bytes, i jumps from 16 to 84 and bytes 84 to
        // 99 follow the dots. The jump happens once, since a size above 40 always lands i beyond
        // 16.
        if (c.bytes.size() > 40 && i == 16) {
            shown += "...";
            i = c.bytes.size() - 16;
        }
        const char byte = c.bytes[i];
        // The std::string in the last branch gives the whole expression that type, so the literals
        // of the other branches convert to it.
        shown += byte == '\r'   ? "\\r"
                 : byte == '\n' ? "\\n"
                 : byte == '\0' ? "\\0"
                                : std::string(1, byte);
    }
    *out << '"' << shown << "\" (" << c.bytes.size() << " bytes)";
}

class PosixLineReaderTest : public ::testing::TestWithParam<LinesCase> {
  protected:
    // GoogleTest builds a new fixture for each case, so no case sees the f.txt of another.
    testing_support::TempDrive drive;
};

TEST_P(PosixLineReaderTest, SplitsLinesAtCrAndCrLfOnly) {
    drive.Write("f.txt", GetParam().bytes);
    EXPECT_EQ(AllLines("c:\\f.txt"), GetParam().lines);
}

// Fills a block exactly, so the byte appended next is the first of the following block.
const std::string kBlock(kReadBlockSize, 'x');
// Leaves one place in the block: in kShortOfBlock + "\r\n" the CR takes that last place and the LF
// opens the next block.
const std::string kShortOfBlock(kReadBlockSize - 1, 'x');

// An end that closes the file starts no further line: "a\r" is one line and "\r\r" is two empty
// ones. A CR takes at most one LF with it, so the second LF of "a\r\n\nb" begins the next line.
// The case with NUL bytes gives explicit lengths because a bare literal would stop at its first
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixLineReaderTest,
    ::testing::Values(
        LinesCase{"empty file", "", {}}, LinesCase{"line without an end", "a", {"a"}},
        LinesCase{"CR", "a\rb", {"a", "b"}}, LinesCase{"CR LF", "a\r\nb", {"a", "b"}},
        LinesCase{"LF is no end", "a\nb", {"a\nb"}}, LinesCase{"lone CR", "\r", {""}},
        LinesCase{"lone CR LF", "\r\n", {""}}, LinesCase{"lone LF", "\n", {"\n"}},
        LinesCase{"CR at the end", "a\r", {"a"}}, LinesCase{"CR then CR LF", "a\r\r\n", {"a", ""}},
        LinesCase{"LF then CR", "a\n\r", {"a\n"}}, LinesCase{"two CRs", "\r\r", {"", ""}},
        LinesCase{"CR LF then LF", "a\r\n\nb", {"a", "\nb"}},
        LinesCase{"NUL bytes",
                  std::string("a\0b\r\0", 5),
                  {std::string("a\0b", 3), std::string("\0", 1)}},
        LinesCase{"bytes that are no UTF 8", "\xFF\xFE\r\n\x80", {"\xFF\xFE", "\x80"}},
        // Block boundaries: a CR LF split between blocks, a CR ending a block,
        // a line longer than two blocks.
        LinesCase{"CR LF split between blocks", kShortOfBlock + "\r\nb", {kShortOfBlock, "b"}},
        LinesCase{"CR ending a block", kShortOfBlock + "\rb", {kShortOfBlock, "b"}},
        LinesCase{"CR ending the file at a block", kShortOfBlock + "\r", {kShortOfBlock}},
        LinesCase{"two blocks", kBlock + "\r\n" + kBlock, {kBlock, kBlock}},
        LinesCase{"line longer than two blocks",
                  kBlock + kBlock + "y\r\nz",
                  {kBlock + kBlock + "y", "z"}},
        LinesCase{"LF inside a long line", kBlock + "\n" + kBlock, {kBlock + "\n" + kBlock}}),
    test_support::ByName());

// A suite of its own, because each TEST_P of a suite runs with all cases instantiated for that
// suite. The tables disagree: "a\r\n\nb" is {"a", "\nb"} there and {"a", "", "b"} here.
class PosixAnyBreakLineReaderTest : public PosixLineReaderTest {};

TEST_P(PosixAnyBreakLineReaderTest, SplitsLinesAtCrCrLfAndLf) {
    drive.Write("f.txt", GetParam().bytes);
    EXPECT_EQ(AllLines("c:\\f.txt", platform::LineEnds::AnyBreak), GetParam().lines);
}

// Only CR followed by LF is a pair. In "a\n\rb" the LF and the CR each end a line, which leaves an
// empty line between "a" and "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixAnyBreakLineReaderTest,
    ::testing::Values(
        LinesCase{"empty file", "", {}}, LinesCase{"LF", "a\nb\n", {"a", "b"}},
        LinesCase{"CR LF", "a\r\nb", {"a", "b"}}, LinesCase{"CR", "a\rb", {"a", "b"}},
        LinesCase{"lone LF", "\n", {""}}, LinesCase{"two LFs", "\n\n", {"", ""}},
        LinesCase{"LF then CR", "a\n\rb", {"a", "", "b"}},
        LinesCase{"CR LF then LF", "a\r\n\nb", {"a", "", "b"}},
        LinesCase{"CR then CR LF then LFs", "a\r\r\nb\n\nc", {"a", "", "b", "", "c"}},
        LinesCase{
            "NUL bytes", std::string("\0\n\0", 3), {std::string("\0", 1), std::string("\0", 1)}},
        // Block boundaries: a CR LF split between blocks, an LF ending a block,
        // an LF right after a block.
        LinesCase{"CR LF split between blocks", kShortOfBlock + "\r\nb", {kShortOfBlock, "b"}},
        LinesCase{"LF ending a block", kShortOfBlock + "\n\nb", {kShortOfBlock, "", "b"}},
        LinesCase{"LF right after a block", kBlock + "\n" + kBlock, {kBlock, kBlock}},
        LinesCase{
            "line longer than two blocks", kBlock + kBlock + "y\nz", {kBlock + kBlock + "y", "z"}}),
    test_support::ByName());

// What ReadLine gave: the text and whether the line was longer.
struct LinePart {
    std::string text;
    // The default lets the tables write {{atLimit}} for a line that came whole.
    bool cut = false;
    // Comparing member by member is enough for single parts, and std::vector uses it to compare
    // whole lists.
    bool operator==(const LinePart&) const = default;
};

std::vector<LinePart> AllLineParts(const std::string& path, platform::LineEnds ends) {
    platform::TextFileReader reader(path, ends);
    std::vector<LinePart> parts;
    while (!reader.AtEnd()) {
        // The text is read first because LastLineCut speaks of the line read last.
        std::string text = reader.ReadLine();
        parts.push_back({std::move(text), reader.LastLineCut()});
    }
    return parts;
}

TEST(PosixLineReaderEnds, EachLineTellsTheBytesThatEndedIt) {
    testing_support::TempDrive drive;
    // A CR LF split over two blocks is one end all the same.
    const std::string split = std::string(kReadBlockSize - 1, 'x') + "\r\n" + "y";
    // An empty string is expected where the end of the file, and no break, closed the last line.
    for (const auto& [bytes, ends] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a\r\nb\rc\nd", {"\r\n", "\r", "\n", ""}},
             {"\n\n", {"\n", "\n"}},
             {split, {"\r\n", ""}},
         }) {
        drive.Write("work/jar.txt", bytes);
        platform::TextFileReader reader("c:\\work\\jar.txt", platform::LineEnds::AnyBreak);
        std::vector<std::string> seen;
        while (!reader.AtEnd()) {
            // The text is dropped on purpose; the call is needed because LastLineEnd describes the
            // line it has just read.
            reader.ReadLine();
            seen.push_back(reader.LastLineEnd());
        }
        EXPECT_EQ(seen, ends);
    }
}

TEST(PosixLineReaderLimit, ALineLongerThanTheLimitGivesItsFirstPartAndTheNextLineFollows) {
    using platform::kLineLimit;
    using platform::LineEnds;
    // The longest text that still comes whole; overLimit is the shortest that is cut.
    const std::string atLimit(kLineLimit, 'x');
    const std::string overLimit = atLimit + "y";
    struct Case {
        const char* what;
        std::string bytes;
        LineEnds ends;
        std::vector<LinePart> parts;
    };
    // The bytes that end a line do not count towards the limit, so atLimit + "\r\n" is not cut.
    // What lies beyond the limit is dropped up to the next line end: in the case "over by far" 3 *
    // kLineLimit + 1 bytes stand before the CR, and they give one cut part, then "b". With
    // CarriageReturn and no CR in the file, the LFs and the "b" belong to the dropped rest.
    const std::vector<Case> cases = {
        {"a line at the limit", atLimit + "\r\nb", LineEnds::CarriageReturn, {{atLimit}, {"b"}}},
        {"a line at the limit, then the end of the file",
         atLimit,
         LineEnds::CarriageReturn,
         {{atLimit}}},
        {"one byte over", overLimit + "\r\nb", LineEnds::CarriageReturn, {{atLimit, true}, {"b"}}},
        {"over, ending the file", overLimit, LineEnds::AnyBreak, {{atLimit, true}}},
        {"over by far",
         overLimit + atLimit + atLimit + "\rb\r",
         LineEnds::CarriageReturn,
         {{atLimit, true}, {"b"}}},
        {"a lone LF ends the long line",
         overLimit + "\n\nb",
         LineEnds::AnyBreak,
         {{atLimit, true}, {""}, {"b"}}},
        {"a lone LF is part of the long line",
         overLimit + "\n\nb",
         LineEnds::CarriageReturn,
         {{atLimit, true}}},
        {"a CR LF right at the limit",
         atLimit + "\r\n" + overLimit + "\r\n",
         LineEnds::AnyBreak,
         {{atLimit}, {atLimit, true}}},
    };
    testing_support::TempDrive drive;
    for (const Case& c : cases) {
        drive.Write("f.txt", c.bytes);
        // Comparing inside EXPECT_TRUE makes a failure print the name of the case instead of
        // strings as long as the limit.
        EXPECT_TRUE(AllLineParts("c:\\f.txt", c.ends) == c.parts) << c.what;
    }
}

// ReadLineUpTo differs from ReadLine at the limit: it keeps the rest of the line for the next call
// instead of dropping it.
TEST(PosixLineReaderLimit, APartOfALineLeavesItsRestForTheNextRead) {
    testing_support::TempDrive drive;
    drive.Write("f.txt", "abcdef\r\n\r\ng");
    platform::TextFileReader reader("c:\\f.txt");
    const auto next = [&](std::size_t maxLength) {
        std::string text = reader.ReadLineUpTo(maxLength);
        return LinePart{std::move(text), reader.LastLineCut()};
    };
    EXPECT_EQ(next(3), (LinePart{"abc", true}));
    // The second part stops exactly at the line end, so it is not cut and the CR LF is consumed
    // with it.
    EXPECT_EQ(next(3), (LinePart{"def", false}));
    // A limit of zero is allowed. On the blank line it gives the whole empty line and moves on;
    // before "g" it consumes nothing and reports a cut, so the read after it still finds "g".
    EXPECT_EQ(next(0), (LinePart{"", false}));
    EXPECT_EQ(next(0), (LinePart{"", true}));
    EXPECT_EQ(next(1), (LinePart{"g", false}));
    EXPECT_TRUE(reader.AtEnd());
}

class PosixLineReaderOpenTest : public ::testing::Test {
  protected:
    testing_support::TempDrive drive;
};

TEST_F(PosixLineReaderOpenTest, OpensAFileWhoseNameDiffersInCase) {
    drive.Write("Windows/Cookies.TXT", "line\r\n");
    EXPECT_EQ(AllLines("c:\\windows\\cookies.txt"), std::vector<std::string>{"line"});
}

TEST_F(PosixLineReaderOpenTest, WhatIsNoOrdinaryFileFailsToOpen) {
    drive.MakeDir("folder");
    drive.Write("a.txt", "x");
    // a.txt exists, so "c:\\*.txt" and "c:\\a.tx?" would each have a match; they must fail because
    // a wildcard names no single file. The last path uses a.txt as if it were a folder.
    const std::vector<std::string> paths{"c:\\missing.txt", "c:\\folder", "c:\\*.txt",
                                         "c:\\a.tx?",       "q:\\a.txt",  "relative\\a.txt",
                                         "/dev/null",       "/dev/zero",  "c:\\a.txt\\x"};
    for (const std::string& path : paths) {
        // The braces matter: TextFileReader(path) as a statement would declare a variable named
        // path instead of opening the file.
        EXPECT_THROW(platform::TextFileReader{path}, platform::Failure) << path;
    }
}

TEST_F(PosixLineReaderOpenTest, AFifoFailsWithoutBlocking) {
    ASSERT_EQ(mkfifo(drive.Native("pipe").c_str(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer forever.
    EXPECT_THROW(platform::TextFileReader{"c:\\pipe"}, platform::Failure);
}

TEST_F(PosixLineReaderOpenTest, AFileWithoutReadPermissionFailsToOpen) {
    drive.Write("locked.txt", "secret\r\n");
    const auto file = drive.Native("locked.txt");
    // Leaves the owner write permission only.
    ASSERT_EQ(chmod(file.c_str(), 0200), 0);
    // As root the lambda runs in a forked child, where a failed EXPECT would not reach this
    // process. It therefore reports through its return value, which is true only if opening threw.
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {file}, [] {
        try {
            platform::TextFileReader reader("c:\\locked.txt");
            return false;
        } catch (const platform::Failure&) {
            return true;
        }
    }));
}

TEST_F(PosixLineReaderOpenTest, ReadingAfterCloseFails) {
    // A second line is left unread, so the failure after Close cannot be the one for the end of
    // the file.
    drive.Write("a.txt", "a\rb");
    platform::TextFileReader reader("c:\\a.txt");
    EXPECT_EQ(reader.ReadLine(), "a");
    reader.Close();
    EXPECT_THROW(reader.ReadLine(), platform::Failure);
    // Closing twice is allowed.
    EXPECT_NO_THROW(reader.Close());
}

// The file holds pairs of a key and a number. "rchar:" counts the bytes this process got from read
// calls, cached or not. The result is -1 if the file cannot be opened or lacks the key, which
// callers check before they compare.
long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long long value = 0;
        io >> value;
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

// Whether a first line exists is known from the first block: a one-line file
// of a gigabyte is not read whole for it.
TEST_F(PosixLineReaderOpenTest, KnowingAFirstLineExistsReadsOneBlock) {
    const auto file = drive.Native("huge.txt");
    {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);  // sparse: a gigabyte of NUL, no line end
        close(fd);
    }
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0) << "/proc/self/io is not readable here";
    {
        platform::TextFileReader reader("c:\\huge.txt");
        EXPECT_FALSE(reader.AtEnd());
        reader.Close();
    }
    // A megabyte leaves room for the reads of the counter itself and is still a thousandth of the
    // file.
    EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
}

// A limited read stops soon after the limit, even inside a gigabyte line.
TEST_F(PosixLineReaderOpenTest, LimitedLineFailsSoonAfterItsLimit) {
    drive.Write("short.txt", "abc\r\nabcd\r\nab");
    platform::TextFileReader reader("c:\\short.txt");
    // A line of exactly the limit passes and "abcd" is one byte over. Given a limit, ReadLine
    // throws where ReadLineUpTo would give a part.
    EXPECT_EQ(reader.ReadLine(3), "abc");
    EXPECT_THROW(reader.ReadLine(3), platform::Failure);

    const auto file = drive.Native("huge.txt");
    {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);
        close(fd);
    }
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0) << "/proc/self/io is not readable here";
    platform::TextFileReader huge("c:\\huge.txt");
    EXPECT_THROW(huge.ReadLine(1000), platform::Failure);
    // A reader that collected the whole line before checking its length would also throw, but only
    // after a gigabyte; the counter tells the two apart.
    EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
}

}  // namespace
