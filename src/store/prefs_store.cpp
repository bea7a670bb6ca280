// The preferences store, CPrefs.txt in the working directory: two lines,
// "Scheduled cut period = " and "Auto-cut on startup = " with their values,
// each passed through the line scrambler.
//
// The reader takes the lines by position, two to a record, to the end of the
// file; the last record gives the values. Anything it cannot read resets both
// preferences to their start-up defaults. A save replaces the file whole, so
// a program ended in the middle of one leaves the old file in place.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/number_reading.h"
#include "app/program_box.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "store/store_texts.h"

namespace {

const std::string kPeriodLabel = "Scheduled cut period = ";
const std::string kAutoCutLabel = "Auto-cut on startup = ";

// The program writes under a hundred characters; a file far beyond that is
// not a preferences file, and reading it whole (scrambled, with a yield per
// character) would hold up the start.
constexpr std::size_t kMostCharactersRead = 64 * 1024;

// Lines of the file while the characters read, line ends included, stay
// within kMostCharactersRead; beyond that a failure.
class BoundedLines {
  public:
    explicit BoundedLines(const std::string& path) : reader_(path) {}

    bool AtEnd() { return reader_.AtEnd(); }
    std::string ReadLine() {
        if (left_ == 0) {
            throw platform::Failure("the preferences file is too long");
        }
        std::string line = reader_.ReadLine(left_ - 1);
        left_ -= line.size() + 1;
        return line;
    }
    void Close() { reader_.Close(); }

  private:
    platform::TextFileReader reader_;
    std::size_t left_ = kMostCharactersRead;
};

// The text after the first "=", or the whole line when it holds none.
std::string ValueOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

std::int16_t PeriodOf(const std::string& line) {
    const std::optional<short> period = RoundToInt16(ReadNumber(ValueOf(line)));
    if (!period) {
        throw platform::Failure("the stored period lies outside the range of whole minutes");
    }
    return *period;
}

bool AutoCutOf(const std::string& line) {
    return ReadNumber(ValueOf(line)) != 0;
}

void ReadRecords(BoundedLines& lines) {
    while (!lines.AtEnd()) {
        Globals::CutPeriod = PeriodOf(Globals::DecodeLine(lines.ReadLine()));
        Globals::AutoCut = AutoCutOf(Globals::DecodeLine(lines.ReadLine()));
    }
}

void BringMenuInLine(CookieMainForm& form) {
    if (Globals::AutoCut) {
        form.MnuAutoCut.SetChecked(true);
    }
    if (Globals::CutPeriod != 0) {
        form.MnuSchedule_Click();
    }
}

// Scheduling is left off as well: with CutPeriod 0 it cannot be on, whatever
// ran before the failure.
void ResetToDefaults(CookieMainForm& form) {
    Globals::CutPeriod = 0;
    Globals::AutoCut = true;
    form.MnuSchedule.SetChecked(false);
    form.CutTimer.SetEnabled(false);
    platform::MsgBox(platform::Shown(store_texts::kPrefsReset), platform::Buttons::Ok,
                     std::nullopt);
    form.MnuAutoCut.SetChecked(true);
}

void ReportUnsavedPrefs(const platform::Failure& failure) {
    if (platform::EndSignalReceived()) {
        // Ended by a signal: nobody may be there to answer a box.
        std::cerr << "crumbsweep: "
                  << platform::Shown(store_texts::kPrefsUnsavedOnStderr,
                                     {Globals::PrefsFile, failure.what()})
                  << '\n';
        return;
    }
    ProgramBox(platform::Shown(store_texts::kPrefsUnsaved, {Globals::PrefsFile, failure.what()}));
}

}  // namespace

namespace Globals {

void SavePrefs() {
    const std::string periodLine = kPeriodLabel + std::to_string(CutPeriod);
    const std::string autoCutLine = kAutoCutLabel + (AutoCut ? "-1" : "0");
    try {
        platform::TextFileWriter writer(PrefsFile);
        writer.WriteLine(EncodeLine(periodLine));
        writer.WriteLine(EncodeLine(autoCutLine));
        writer.Close();
    } catch (const platform::Failure& failure) {
        ReportUnsavedPrefs(failure);
    }
}

void LoadPrefs() {
    CookieMainForm& form = MainForm();
    try {
        BoundedLines lines(PrefsFile);
        ReadRecords(lines);
        lines.Close();
        BringMenuInLine(form);
    } catch (const platform::Failure&) {
        ResetToDefaults(form);
    }
}

}  // namespace Globals
