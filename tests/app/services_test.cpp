// The small services every part of the program leans on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/window.h"
#include "support/main_form_fixture.h"

namespace {

using testing_support::MainFormTest;

struct ReadableCase {
    const char* what;
    // Given in drive form, while the files themselves are made through the drive fixture by names
    // relative to its root.
    const char* path;  // as the program names it
    bool readable;
};

// Adds nothing to the fixture; it gives these cases a suite name of their own.
class FileReadableTest : public MainFormTest {};

// What counts is whether there is at least one character to read, not whether the first line holds
// text: "\r\n" is enough, an empty file is not. The refused names must give false and not throw.
TEST_F(FileReadableTest, AcceptsOnlyFilesWithAFirstLine) {
    drive.Write("only-line-end.txt", "\r\n");
    drive.Write("lone-lf.txt", "\n");
    drive.Write("plain.txt", "abc");
    drive.Write("empty.txt", "");
    drive.Write("root-file.txt", "x\r\n");
    drive.MakeDir("folder");
    const std::vector<ReadableCase> cases = {
        {"a file holding only a line end", "c:\\only-line-end.txt", true},
        {"a lone line feed is a character", "c:\\lone-lf.txt", true},
        {"a last line without its end", "c:\\plain.txt", true},
        {"recorded in a root with a doubled separator", "c:\\\\root-file.txt", true},
        {"letter case differs from the disk", "C:\\PLAIN.TXT", true},
        {"an empty file", "c:\\empty.txt", false},
        {"a missing file", "c:\\missing.txt", false},
        {"a folder", "c:\\folder", false},
        {"a wildcard pattern", "c:\\*.txt", false},
        {"a drive that is not in the table", "q:\\plain.txt", false},
    };
    for (const ReadableCase& c : cases) {
        EXPECT_EQ(Globals::FileReadable(c.path), c.readable) << c.what;
    }
}

// Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
// here. A check that simply opened the path would hang the test instead of failing it.
TEST_F(FileReadableTest, NeverBlocksOnAFifo) {
    ASSERT_EQ(mkfifo(drive.Native("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(Globals::FileReadable("c:\\pipe"));
}

// The timer is due at once and switches itself off in its first tick. So ticks reaches 1 if the
// call lets waiting events run and stays 0 if it does not. A missing file is used to show that
// this happens even when the answer is no.
TEST_F(FileReadableTest, LetsWaitingEventsRunOnce) {
    platform::Timer soon(0);
    int ticks = 0;
    soon.OnTimer = [&] {
        ++ticks;
        soon.SetEnabled(false);
    };
    soon.SetEnabled(true);
    Globals::FileReadable("c:\\missing.txt");
    EXPECT_EQ(ticks, 1);
}

// 1 and 100 give the same caption, as the label does not tell the number. Zero and the negative
// counts, down to the lowest sixteen-bit value, leave it empty.
TEST_F(MainFormTest, CountLabelSaysOnlyWhetherFilesAreKnown) {
    const std::vector<std::pair<std::int16_t, const char*>> cases = {
        {0, ""}, {-1, ""}, {-32768, ""}, {1, "Cookie(s) found."}, {100, "Cookie(s) found."}};
    for (const auto& [count, caption] : cases) {
        Globals::CookieFileCount = count;
        form->ShowNumberFound();
        EXPECT_EQ(form->CookieNumberLabel.Caption(), caption) << count;
    }
}

TEST_F(MainFormTest, CenteringPlacesTheOuterFrameMidScreen) {
    platform::Window window(platform::WindowStyle::FixedDialog, 203, 88, "Centred");
    Globals::CenterForm(window);
    // The outer size is used, not the 203 by 88 asked for, as the frame counts too. The tolerance
    // of 1 allows for whole pixels: an odd remainder such as 437 halves to 218.5.
    EXPECT_NEAR(window.Left(), (platform::ScreenWidth() - window.OuterWidth()) / 2.0, 1.0);
    EXPECT_NEAR(window.Top(), (platform::ScreenHeight() - window.OuterHeight()) / 2.0, 1.0);
}

// Centring must not be clamped to the screen's edge. A window 200 wider than the screen has half
// of that, about 100, beyond the left side, so its left edge is negative.
TEST_F(MainFormTest, AWindowLargerThanTheScreenReachesBeyondItOnBothSides) {
    platform::Window window(platform::WindowStyle::FixedDialog, platform::ScreenWidth() + 200,
                            platform::ScreenHeight() + 100, "Huge");
    Globals::CenterForm(window);
    EXPECT_LT(window.Left(), 0);
    EXPECT_LT(window.Top(), 0);
}

TEST_F(MainFormTest, InformationTextHasThreeParagraphsAndTwoBlankLines) {
    form->ShowCookieInfo();
    const std::string text = form->CookieInfoText.Text();
    // The first pair ends the paragraph's last line and the second makes one blank line.
    const std::string breakBetween = "\r\n\r\n";

    const std::size_t first = text.find(breakBetween);
    ASSERT_NE(first, std::string::npos);
    const std::size_t second = text.find(breakBetween, first + breakBetween.size());
    ASSERT_NE(second, std::string::npos);
    std::size_t lineEnds = 0;
    // Moves on by 2, the length of the pair, so each line end is counted once. Two breaks of two
    // pairs each give the 4 expected below.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 4u) << "exactly two blank lines, between the paragraphs";

    // Searching backwards from position 0 can match only at the very beginning, so this asks
    // whether the text starts with these words.
    EXPECT_EQ(
        text.rfind("A 'Cookie' or Client-side persistent information is (aside from the obvious, "
                   "tasty morsel) data that is stored on your computer's hard-drive, and is placed "
                   "there by your browser at the request of a web site.",
                   0),
        0u);
    // The position must be exactly the break's start plus its 4 characters, so the second
    // paragraph follows with nothing in between. The third is checked in the same way.
    EXPECT_EQ(text.find("In all fairness, Cookies appear to have been made by web browser "
                        "manufacturers in order to make your browsing experience more efficient.",
                        first),
              first + breakBetween.size());
    EXPECT_EQ(text.find("This is a somewhat benign use, but there are many uses for this "
                        "information which are much less so.",
                        second),
              second + breakBetween.size());
    // The text ends with its last sentence, with no line end after it.
    EXPECT_EQ(text.back(), '.');
}

TEST_F(MainFormTest, AboutShowsThirteenLinesTitledCrumbsweep) {
    std::string shown;
    // Stands in for the scripted dialogs because the whole text is needed for taking apart, not
    // just for comparing. A local struct cannot use the test's variables directly, hence the
    // pointer to the string.
    struct Capture : platform::DialogHandler {
        std::string* text;
        std::optional<std::string> title;
        platform::Answer Message(const platform::MessageRequest& request) override {
            *text = request.text;
            title = request.title;
            EXPECT_EQ(request.buttons, platform::Buttons::Ok);
            return platform::Answer::Ok;
        }
        std::string Input(const platform::InputRequest&) override { return {}; }
    } capture;
    capture.text = &shown;
    platform::SetDialogHandler(&capture);
    form->MnuDunmoral_Click();
    // The fixture's handler is put back before the checks, so the dialog system does not keep
    // pointing at capture once the test is over.
    platform::SetDialogHandler(&dialogs);

    EXPECT_EQ(capture.title, std::optional<std::string>("Crumbsweep"));
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    // Starts with one empty line and adds another at each carriage return, so 12 returns give 13
    // lines, and blank ones are kept.
    std::vector<std::string> lines(1);
    for (char c : shown) {
        if (c == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    // Stops the test on a wrong count, since the checks below index lines up to 12.
    ASSERT_EQ(lines.size(), 13u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool shouldBeEmpty = i == 2 || i == 5 || i == 9;
        EXPECT_EQ(lines[i].empty(), shouldBeEmpty) << "line " << i + 1;
    }
    EXPECT_NE(lines[1].find("Crumbsweep"), std::string::npos);
    EXPECT_NE(lines[1].find("Dunmoral Software"), std::string::npos);
    EXPECT_EQ(lines[7], "or");
    EXPECT_NE(lines[6].find('@'), std::string::npos);
    // The last two lines are indented by exactly eleven spaces: eleven must be there, and the next
    // character must not be one.
    for (std::size_t i : {11u, 12u}) {
        EXPECT_EQ(lines[i].rfind(std::string(11, ' '), 0), 0u) << "line " << i + 1;
        EXPECT_NE(lines[i][11], ' ') << "line " << i + 1;
    }
}

}  // namespace
