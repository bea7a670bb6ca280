// The preview of a cut pass (crumbsweep --list): the pass's own order and
// readers, and nothing deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "cutting/cut_preview.h"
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

std::string Shown(const PreviewLine& line) {
    std::string text = std::string(PreviewStateName(line.state)) + " " + line.path;
    for (const std::string& site : line.sites) {
        text += " [" + site + "]";
    }
    return text;
}

class CutPreviewTest : public MainFormTest {};

TEST_F(CutPreviewTest, ShowsWhatThePassWouldDoInItsOrder) {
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
        {"an empty record file is where the pass would stop",
         {{"windows/cookies/ABCDEF~1.TXT", ""}, {"windows/cookies/.hidden.txt", "x"}},
         {},
         {"unreadable c:\\windows\\cookies\\ABCDEF~1.TXT",
          "cut c:\\windows\\cookies\\Ann.txt [Ann]", "delete c:\\windows\\cookies\\index.dat"}},
        {"known files that are not ordinary readable files",
         {{"users/ann/empty.txt", ""}, {"users/ann/folder.txt/x", "x"}},
         {"c:\\users\\ann\\empty.txt", "c:\\users\\ann\\folder.txt", "c:\\users\\*\\cookies.txt",
          ""},
         {"unreadable c:\\windows\\cookies\\ABCDEF~1.TXT",
          "cut c:\\windows\\cookies\\Ann.txt [Ann]", "delete c:\\windows\\cookies\\index.dat",
          "unreadable c:\\users\\ann\\empty.txt", "unreadable c:\\users\\ann\\folder.txt",
          "pattern c:\\users\\*\\cookies.txt", "missing "}},
    };
    for (const PreviewCase& c : cases) {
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
    EXPECT_TRUE(drive.Exists("windows/cookies/index.dat"));
    EXPECT_TRUE(drive.Exists("windows/cookies/Ann.txt"));
}

}  // namespace
