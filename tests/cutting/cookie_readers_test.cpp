// The cookie file readers: which form a file is read in, which sites each form
// yields, and which failures reach the caller.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/main_form_fixture.h"

namespace {

using testing_support::MainFormTest;
using Entries = std::vector<std::string>;

// Feeds the form's two cookie decoders, first with bare text and then through files on a temporary
// drive, and judges them by what they append to the form's domain list. DecodeAndDisplay takes the
// text and a flag, true for tab-separated lines and false for record text. ReadAndDisplayData
// picks the form from the path and throws when the file cannot be opened. Table rows within a test
// share one form, so NewEntries has to be called once per row to keep one row's entries out of the
// next.
class CookieReadersTest : public MainFormTest {
  protected:
    // The entries appended to the domain list since the last call.
    Entries NewEntries() {
        // The list may only grow between calls: if it became shorter than seen_, the range built
        // below would start past its end.
        const Entries& all = form->TempFileList.Items();
        Entries fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

  private:
    // Count of entries already handed out, so the first call returns whatever the list holds from
    // its start.
    std::size_t seen_ = 0;
};

// Entries are compared exactly and in order. An empty list means nothing was appended, while a
// list holding "" means one empty entry was.
struct DecodeCase {
    const char* what;
    std::string text;
    Entries entries;
};

TEST_F(CookieReadersTest, TabSeparatedLineYieldsTheTextBeforeTheTabAfterItsFirstDot) {
    // The cut is at the first tab after the first dot, or at the first tab if there is no dot. In
    // "abc\tFALSE\t1.5\tv" the first dot is in "1.5", so the entry runs up to the tab before "v".
    // With "1.5" as the last field no tab follows the dot, and nothing is listed. One leading dot
    // is then dropped, which turns "." into an empty entry.
    const std::vector<DecodeCase> cases = {
        {"an ordinary line", ".abc.def\tTRUE\t/\tFALSE\t0\tn\tv", {"abc.def"}},
        {"a host without a dot", "abc\tFALSE\t/\tFALSE\t0\tn\tv", {"abc"}},
        {"the only dot in a last field", "abc\tFALSE\t/\tFALSE\t0\tn\t1.5", {}},
        {"a tab after a later dot", "abc\tFALSE\t1.5\tv", {"abc\tFALSE\t1.5"}},
        {"a lone dot as first field", ".\tTRUE\t/", {""}},
        {"spaces alone", "   ", {}},
        {"no tab at all", "www.abc.com", {}},
        {"spaces around the host", "  .abc.com  \tTRUE", {"abc.com"}},
        {"only one leading dot goes", "..abc\tx", {".abc"}},
        {"a tab before the host stays", "\t.abc\tx", {"\t.abc"}},
        {"NUL and high bytes stay",
         std::string("a\0\xE9.com\tx", 9),
         {std::string("a\0\xE9.com", 7)}},
        {"letter case stays", "WWW.Abc.COM\tx", {"WWW.Abc.COM"}},
    };
    for (const DecodeCase& c : cases) {
        form->DecodeAndDisplay(c.text, true);
        EXPECT_EQ(NewEntries(), c.entries) << c.what;
    }
}

TEST_F(CookieReadersTest, RecordTextYieldsOneEntryPerDomainKey) {
    const std::string longHost(40'000, 'a');
    // The last dot is sought between the key's equals sign and the next one, and the entry ends
    // three characters after it. "domain=.abc.uk;path=" therefore keeps the ";", and "domain=ab=",
    // having no dot, keeps "ab=" with the equals sign. In "domain=domain=x" the first value gives
    // "dom"; the search resumes inside it and finds the second key, which has no later equals sign
    // and gives "".
    const std::vector<DecodeCase> cases = {
        {"no key", "name=value; path=/", {}},
        {"the key without an equals sign", "Domain only", {}},
        {"any letter case, www before a leading dot", "DOMAIN=.Abc.Com;Path=/", {"www.abc.com"}},
        {"the character after a two-letter label stays", "domain=.abc.uk;path=", {"www.abc.uk;"}},
        {"no dot keeps three characters", "domain=localhost;path=", {"loc"}},
        {"three characters after the last dot", "domain=a.b.cdefg=", {"a.b.cde"}},
        {"no equals sign after the key", "domain=.abc.com", {""}},
        {"two keys, in the order of the text",
         "domain=a.com;=x;domain=a.com;=",
         {"a.com", "a.com"}},
        {"the search goes on right after the key used", "domain=domain=x", {"dom", ""}},
        {"a value shorter than the cut", "domain=ab=", {"ab="}},
        {"high bytes are not folded", "domain=.\xC4\xE9.de=", {"www.\xC4\xE9.de="}},
        // Positions are not 16-bit: a dot far beyond 32,765 still decodes.
        {"a very long value", "domain=" + longHost + ".com;path=/", {longHost + ".com"}},
    };
    for (const DecodeCase& c : cases) {
        form->DecodeAndDisplay(c.text, false);
        EXPECT_EQ(NewEntries(), c.entries) << c.what;
    }
}

// The result and the entries are checked apart because a file can be handed to its decoder, and so
// return true, without yielding a site.
struct FileCase {
    const char* what;
    const char* relative;  // on drive c:
    std::string content;
    bool result;
    Entries entries;
};

TEST_F(CookieReadersTest, FileFormIsChosenByTheLastThreeLettersOfItsPath) {
    // "#HttpOnly_" is removed only in that exact spelling and at the start of a line, and what is
    // left is judged afresh: "#HttpOnly_#x.com" becomes a comment and a bare "#HttpOnly_" an empty
    // line. Texts with NUL bytes are built with an explicit length, since a plain literal would
    // end at the first NUL.
    const std::vector<FileCase> cases = {
        {"a cookie jar",
         "jar/cookies.txt",
         "# Netscape HTTP Cookie File\r\n\r\n.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n"
         "www.x.org\tFALSE\t/\tFALSE\t0\tn\tv\r\n",
         true,
         {"abc.com", "www.x.org"}},
        {"only comments and empty lines", "jar/COMMENTS.TXT", "# one\r\n\r\n#two\r", false, {}},
        {"txt without a dot before it", "jar/cookiestxt", ".a.b\tx\r", true, {"a.b"}},
        {"a line of spaces is handed over", "jar/spaces.TxT", "   \r\n", true, {}},
        {"lone line feeds end lines too",
         "jar/lf.txt",
         ".a.com\tx\n.b.com\ty\n\n#c\n.d.com\tz\r.e.com\tw",
         true,
         {"a.com", "b.com", "d.com", "e.com"}},
        {"an HttpOnly cookie line, without its prefix",
         "jar/httponly.txt",
         "#HttpOnly_.a.com\tTRUE\t/\n#HttpOnly_b.org\tFALSE\t/\n",
         true,
         {"a.com", "b.org"}},
        {"what follows the HttpOnly prefix is read by the usual rules",
         "jar/httponly-only.txt",
         "#HttpOnly_\n#HttpOnly_#x.com\tTRUE\n#httponly_.y.com\tTRUE\n# HttpOnly_.z.com\tTRUE\n",
         false,
         {}},
        {"an HttpOnly prefix that is not at the start",
         "jar/inside.txt",
         " #HttpOnly_.a.com\tTRUE\n",
         true,
         {"#HttpOnly_.a.com"}},
        {"a record file",
         "cache/EMCOOK01.DAT",
         "x\r\nDomain=.Abc.Com;path=/\r\n",
         true,
         {"www.abc.com"}},
        {"lines are joined with nothing between",
         "cache/joined.dat",
         "dom\r\nain=.ab.cd;=\r\n",
         true,
         {"www.ab.cd;"}},
        {"a lone line feed stays in a record text",
         "cache/lf.dat",
         "domain=.a\nb.cd;=\r\n",
         true,
         {"www.a\nb.cd;"}},
        {"a record file without the key", "cache/nokey.dat", "hello\r\nworld", false, {}},
        {"the key without an equals sign", "cache/bare.dat", "DOMAIN\r\n", true, {}},
        {"binary with NUL bytes",
         "cache/binary.dat",
         std::string("\0\xFF\x01\r\ndomain=.a\0b.c=\x80\0", 21),
         true,
         {std::string("www.a\0b.c=", 10)}},
    };
    for (const FileCase& c : cases) {
        drive.Write(c.relative, c.content);
        std::string path = std::string("c:\\") + c.relative;
        // The drive helper takes "jar/lf.txt" where the form takes "c:\jar\lf.txt".
        std::replace(path.begin(), path.end(), '/', '\\');
        EXPECT_EQ(form->ReadAndDisplayData(path), c.result) << c.what;
        EXPECT_EQ(NewEntries(), c.entries) << c.what;
        EXPECT_EQ(drive.Read(c.relative), c.content) << "readers never change a file: " << c.what;
    }
}

TEST_F(CookieReadersTest, AFileThatCannotBeOpenedIsAFailureOfTheCaller) {
    drive.MakeDir("folder.txt");
    drive.MakeDir("folder.dat");
    // Opening a pipe for reading normally blocks until a writer comes, so a reader that did not
    // refuse it would hang here.
    ASSERT_EQ(mkfifo(drive.Native("pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(drive.Native("pipe.dat").c_str(), 0600), 0);
    for (const char* path : {"c:\\missing.txt", "c:\\missing.dat", "c:\\folder.txt",
                             "c:\\folder.dat", "c:\\pipe.txt", "c:\\pipe.dat"}) {
        EXPECT_THROW(form->ReadAndDisplayData(path), platform::Failure) << path;
    }
    EXPECT_EQ(form->TempFileList.ListCount(), 0u);
}

TEST_F(CookieReadersTest, AnEmptyFileHandsNothingOver) {
    drive.Write("empty.txt", "");
    drive.Write("empty.dat", "");
    // An empty file opens normally, so it gives false where a missing one throws.
    EXPECT_FALSE(form->ReadAndDisplayData("c:\\empty.txt"));
    EXPECT_FALSE(form->ReadAndDisplayData("c:\\empty.dat"));
    EXPECT_EQ(form->TempFileList.ListCount(), 0u);
}

TEST_F(CookieReadersTest, ALineUpToTheLineLimitIsReadWholeAndALongerOneGivesNoEntry) {
    // ".com\tTRUE" is 9 bytes, so the first line is exactly at the limit; the second has one more
    // "x" and is dropped whole.
    const std::string filler(platform::kLineLimit - 9, 'x');  // + ".com\tTRUE": the limit
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    drive.Write("big/cookies.txt", filler + ".com\tTRUE\r\n" + filler + "x.com\tTRUE\n" +
                                       tenMegabytes + "\r\n.after.big\tTRUE\r\n" + tenMegabytes);
    drive.Write("big/EMCOOK.DAT", tenMegabytes + "domain=.big.org;=" + tenMegabytes);

    EXPECT_TRUE(form->ReadAndDisplayData("c:\\big\\cookies.txt"));
    EXPECT_EQ(NewEntries(), (Entries{filler + ".com", "after.big"}));
    // Several lines of this file are too long, yet it is counted once.
    EXPECT_EQ(form->FilesReadInPart, 1u);
    EXPECT_TRUE(form->ReadAndDisplayData("c:\\big\\EMCOOK.DAT"));
    // The key lies behind 10 MB of filler, so the part that is read must reach beyond that.
    EXPECT_EQ(NewEntries(), (Entries{"www.big.org"}));
    EXPECT_EQ(form->FilesReadInPart, 2u) << "a record text of 20 MB is read in part";
}

}  // namespace
