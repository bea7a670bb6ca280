// What a cut pass tells its caller: how many files it deleted, what became of
// each file and, on its failure path, the file it stopped at. The window
// ignores it; --cut reports it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "support/main_form_fixture.h"
#include "undeletable_folder.h"

namespace {

using testing_support::MainFormTest;

// Runs silent cut passes over files on a temporary drive and compares the returned outcome with
// the expected count, failure and per-file lines. Each row fills the drive and the global list of
// known files, calls CutCookies, and has Shown flatten the result into text. A second test locks a
// folder to reach the failure that comes after a jar has been read but before it is gone.
const std::string kJar = ".abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n";

// The content is a borrowed pointer; kJar.c_str() stays valid because kJar lives as long as the
// program.
struct File {
    const char* relative;
    const char* content;
};

struct OutcomeCase {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> known;
    int filesDeleted;
    bool failed;
    const char* failedFile;
    std::vector<std::string> lines;  // "state path [site]..."
};

std::vector<std::string> Shown(const std::vector<PreviewLine>& lines) {
    std::vector<std::string> shown;
    for (const PreviewLine& line : lines) {
        std::string text = std::string(PreviewStateName(line.state)) + " " + line.path;
        for (const std::string& site : line.sites) {
            text += " [" + site + "]";
        }
        shown.push_back(text);
    }
    return shown;
}

class CutOutcomeTest : public MainFormTest {};

TEST_F(CutOutcomeTest, CountsTheFilesDeletedAndNamesWhereItStopped) {
    // In "every phase" the count is 4: one .txt file, two .dat files and one jar. The jar's path
    // is known twice, and the second visit only reports it missing. In the last row the empty
    // record file ends the pass, so z.txt and the jar get no line at all. They also stay on the
    // drive, where a row added after this one would meet them.
    const OutcomeCase cases[] = {
        {"nothing to cut",
         {},
         {"c:\\users\\gone.txt", "c:\\users\\*.txt"},
         0,
         false,
         "",
         {"missing c:\\users\\gone.txt", "pattern c:\\users\\*.txt"}},
        {"every phase",
         {{"windows/cookies/a.txt", "x"},
          {"windows/cookies/b.dat", "x"},
          {"windows/cookies/c.dat", "x"},
          {"users/ann/cookies.txt", kJar.c_str()}},
         {"c:\\users\\ann\\cookies.txt", "c:\\users\\ann\\cookies.txt"},
         4,
         false,
         "",
         {"cut c:\\windows\\cookies\\a.txt [a]", "delete c:\\windows\\cookies\\b.dat",
          "delete c:\\windows\\cookies\\c.dat", "cut c:\\users\\ann\\cookies.txt [abc.com]",
          "missing c:\\users\\ann\\cookies.txt"}},
        {"an empty record file stops the folder phase",
         {{"windows/cookies/a.txt", "x"},
          {"windows/cookies/ABCDEF~1.TXT", ""},
          {"windows/cookies/z.txt", "x"},
          {"users/ann/cookies.txt", kJar.c_str()}},
         {"c:\\users\\ann\\cookies.txt"},
         1,
         true,
         "c:\\windows\\cookies\\ABCDEF~1.TXT",
         {"cut c:\\windows\\cookies\\a.txt [a]", "unreadable c:\\windows\\cookies\\ABCDEF~1.TXT"}},
    };
    for (const OutcomeCase& c : cases) {
        // A pass keeps the known files, so without this the paths of one row would be visited
        // again in the next.
        Globals::CookieFileCount = 0;
        for (const File& file : c.files) {
            drive.Write(file.relative, file.content);
        }
        for (const std::string& path : c.known) {
            ASSERT_TRUE(Globals::AppendCookieFile(path));
        }
        const CutOutcome outcome = form->CutCookies(false);
        EXPECT_EQ(outcome.filesDeleted, c.filesDeleted) << c.what;
        EXPECT_EQ(outcome.failed, c.failed) << c.what;
        EXPECT_EQ(outcome.failedFile, c.failedFile) << c.what;
        // A reason is given exactly when the pass failed.
        EXPECT_EQ(outcome.reason.empty(), !c.failed) << c.what;
        EXPECT_EQ(Shown(outcome.files), c.lines) << c.what;
    }
}

TEST_F(CutOutcomeTest, AJarThatCannotBeDeletedIsNamed) {
    drive.Write("users/ann/cookies.txt", kJar);
    drive.Write("locked/cookies.txt", kJar);
    ASSERT_TRUE(Globals::AppendCookieFile("c:\\users\\ann\\cookies.txt"));
    ASSERT_TRUE(Globals::AppendCookieFile("c:\\locked\\cookies.txt"));
    // Both jars have to be written before their folder is locked.
    cutting_tests::UndeletableFolder locked(drive.Root().parent_path(), drive.Native("locked"));
    if (!locked.Ready()) {
        GTEST_SKIP() << "no honest way to make a file undeletable here: " << locked.Why();
    }
    const CutOutcome outcome = form->CutCookies(false);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failedFile, "c:\\locked\\cookies.txt");
    EXPECT_EQ(outcome.filesDeleted, 1);
    EXPECT_NE(outcome.reason.find("cookies.txt"), std::string::npos) << outcome.reason;
    // The failed line still carries its site, because a jar is read before its deletion is tried.
    EXPECT_EQ(Shown(outcome.files),
              (std::vector<std::string>{"cut c:\\users\\ann\\cookies.txt [abc.com]",
                                        "failed c:\\locked\\cookies.txt [abc.com]"}));
}

}  // namespace
