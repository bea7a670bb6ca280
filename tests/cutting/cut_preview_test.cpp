// The preview of a cut pass (crumbsweep --list): the pass's own order and
// readers, and nothing deleted.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "cutting/cut_preview.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"

namespace {

using testing_support::MainFormTest;

struct File {
    const char* relative;
    const char* content;
};

struct PreviewCase {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> known;
    std::vector<std::string> lines;  // "state path sites..."
};

// Flattens a line to text so that a failed comparison is readable: state Cut, that path and the
// site "Ann" give "cut c:\windows\cookies\Ann.txt [Ann]". An empty path leaves the space at the
// end, hence the expected "missing ". The kept sites of a line do not show up in this text.
std::string Shown(const PreviewLine& line) {
    std::string text = std::string(PreviewStateName(line.state)) + " " + line.path;
    for (const std::string& site : line.sites) {
        text += " [" + site + "]";
    }
    return text;
}

class CutPreviewTest : public MainFormTest {};

TEST_F(CutPreviewTest, ShowsWhatThePassWouldDoInItsOrder) {
    // The cases share one drive and build on each other, so their order matters: the third expects
    // lines for Ann.txt and index.dat, which the second and the first wrote. Its "folder.txt/x" is
    // there only to make folder.txt a folder.
    const PreviewCase cases[] = {
        {".dat files without a .txt file are left alone",
         {{"windows/cookies/index.dat", "x"}},
         {"c:\\users\\gone.txt"},
         {"missing c:\\users\\gone.txt"}},
        {"a file the folder phase deletes is missing to the known-file phase",
         {{"windows/cookies/Ann.txt", "x"}},
         {"C:\\WINDOWS\\cookies\\ann.txt"},
         {"cut c:\\windows\\cookies\\Ann.txt [Ann]", "delete c:\\windows\\cookies\\index.dat",
          "missing C:\\WINDOWS\\cookies\\ann.txt"}},
        {"known files that are not ordinary readable files",
         {{"windows/cookies/.hidden.txt", "x"},
          {"users/ann/empty.txt", ""},
          {"users/ann/folder.txt/x", "x"}},
         {"c:\\users\\ann\\empty.txt", "c:\\users\\ann\\folder.txt", "c:\\users\\*\\cookies.txt",
          ""},
         {"cut c:\\windows\\cookies\\Ann.txt [Ann]", "delete c:\\windows\\cookies\\index.dat",
          "unreadable c:\\users\\ann\\empty.txt", "unreadable c:\\users\\ann\\folder.txt",
          "pattern c:\\users\\*\\cookies.txt", "missing "}},
    };
    for (const PreviewCase& c : cases) {
        // Forgets the known paths of the case before, which would otherwise add lines to this one.
        // The files on the drive stay.
        Globals::CookieFileCount = 0;
        for (const File& file : c.files) {
            drive.Write(file.relative, file.content);
        }
        for (const std::string& path : c.known) {
            ASSERT_TRUE(Globals::AppendCookieFile(path));
        }
        std::vector<std::string> lines;
        for (const PreviewLine& line : PreviewCutPass(*form)) {
            lines.push_back(Shown(line));
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // These two were shown as "delete" and "cut" in the last two rounds, so their survival proves
    // that the preview itself touches nothing.
    EXPECT_TRUE(drive.Exists("windows/cookies/index.dat"));
    EXPECT_TRUE(drive.Exists("windows/cookies/Ann.txt"));
}

// The preview against the pass itself: run on the same drive, the pass
// deletes exactly the files the preview shows as cut or deleted.
struct AgreementCase {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> known;
    std::vector<std::string> lines;  // "state path sites..."
    std::vector<std::string> gone;   // what the pass deletes, relative to the drive
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// AgreementCase.
void PrintTo(const AgreementCase& c, std::ostream* os) {
    *os << c.what;
}

// Each parameter runs as a test of its own with a new fixture object, so these cases do not build
// on one another as those of the loop above do.
class CutPreviewAgreementTest : public MainFormTest,
                                public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(CutPreviewAgreementTest, ThePassDeletesWhatThePreviewShows) {
    const AgreementCase& c = GetParam();
    for (const File& file : c.files) {
        drive.Write(file.relative, file.content);
    }
    for (const std::string& path : c.known) {
        ASSERT_TRUE(Globals::AppendCookieFile(path));
    }
    std::vector<std::string> lines;
    std::size_t toBeDeleted = 0;
    // The preview has to be taken before CutCookies runs, since it describes the drive as the pass
    // will find it.
    for (const PreviewLine& line : PreviewCutPass(*form)) {
        lines.push_back(Shown(line));
        // The comparison adds 1 for a file that is to go and 0 for a line such as "missing" or
        // "unreadable".
        toBeDeleted += line.state == PreviewState::Cut || line.state == PreviewState::Delete;
    }
    EXPECT_EQ(lines, c.lines);

    form->CutCookies(false);
    std::vector<std::string> gone;
    // Collects in the order of c.files, so a case must name its gone files in that order too.
    for (const File& file : c.files) {
        if (!drive.Exists(file.relative)) {
            gone.push_back(file.relative);
        }
    }
    EXPECT_EQ(gone, c.gone);
    // Also catches a deletion shown for a file outside c.files, which the list of gone files
    // cannot reveal. With one file spelt several ways, two "cut" lines and two "missing" ones
    // count as 2, and two files are gone.
    EXPECT_EQ(toBeDeleted, gone.size());
}

// One cookie line, whose first field ".abc.com" is listed without its dot. The cases below keep
// pointers into this string, so it must live as long as they do.
const std::string kJar = ".abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n";

// In the first case the empty ABCDEF~1.TXT ends everything: one line is shown and nothing goes,
// not even the known jar in another folder. In the last, the first spelling met takes the file and
// the later ones find it missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutPreviewAgreementTest,
    ::testing::Values(
        AgreementCase{"the pass stops at an empty record file, and so does the preview",
                      {{"windows/cookies/ABCDEF~1.TXT", ""},
                       {"windows/cookies/ann.txt", "x"},
                       {"windows/cookies/index.dat", "x"},
                       {"users/ann/cookies.txt", kJar.c_str()}},
                      {"c:\\users\\ann\\cookies.txt"},
                      {"unreadable c:\\windows\\cookies\\ABCDEF~1.TXT"},
                      {}},
        AgreementCase{
            "two jars whose names differ in letter case are two files",
            {{"users/ann/Cookies.txt", kJar.c_str()}, {"users/ann/cookies.txt", kJar.c_str()}},
            {"c:\\users\\ann\\Cookies.txt", "c:\\users\\ann\\cookies.txt"},
            {"cut c:\\users\\ann\\Cookies.txt [abc.com]",
             "cut c:\\users\\ann\\cookies.txt [abc.com]"},
            {"users/ann/Cookies.txt", "users/ann/cookies.txt"}},
        AgreementCase{"one file spelt in several ways is deleted once",
                      {{"windows/cookies/ann.txt", "x"}, {"users/ann/cookies.txt", kJar.c_str()}},
                      {"c:\\windows\\cookies\\..\\cookies\\ann.txt", "c:\\users\\ann\\cookies.txt",
                       "C:\\Users\\\\ann\\.\\COOKIES.TXT"},
                      {"cut c:\\windows\\cookies\\ann.txt [ann]",
                       "missing c:\\windows\\cookies\\..\\cookies\\ann.txt",
                       "cut c:\\users\\ann\\cookies.txt [abc.com]",
                       "missing C:\\Users\\\\ann\\.\\COOKIES.TXT"},
                      {"windows/cookies/ann.txt", "users/ann/cookies.txt"}}),
    test_support::ByPrintedLabel());

}  // namespace
