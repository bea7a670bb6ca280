// Automatic cutting: the start-up choice and scheduled cutting, whose silent
// passes come every CutPeriod minutes counted by CutTimer.
//
// After every call of MnuSchedule_Click scheduling is either on (check mark
// set, CutPeriod above 0, CutTimer enabled) or off (check mark cleared,
// CutPeriod 0, CutTimer disabled).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/number_reading.h"
#include "app/program_box.h"
#include "cutting/cutting_texts.h"
#include "platform/dialogs.h"
#include "platform/texts.h"

namespace {

const std::string kDefaultPeriod = "10";

// The answer read as a whole number of minutes, a half going to the even
// neighbour. Anything below the 16-bit range counts as 0 or less, like every
// other answer that switches nothing on; nullopt: above the range.
std::optional<std::int16_t> PeriodOfAnswer(const std::string& answer) {
    const double value = ReadNumber(answer);
    if (const std::optional<short> period = RoundToInt16(value)) {
        return *period;
    }
    if (value < 0) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace

void CookieMainForm::MnuAutoCut_Click() {
    MnuAutoCut.SetChecked(!MnuAutoCut.Checked());
    Globals::AutoCut = MnuAutoCut.Checked();
}

void CookieMainForm::MnuSchedule_Click() {
    MnuSchedule.SetChecked(!MnuSchedule.Checked());
    if (!MnuSchedule.Checked()) {
        Globals::CutPeriod = 0;
        CutTimer.SetEnabled(false);
        return;
    }
    bool periodTooLong = false;
    if (Globals::CutPeriod == 0) {
        const std::optional<std::int16_t> period = PeriodOfAnswer(platform::InputBox(
            platform::Shown(cutting_texts::kPeriodPrompt), kProgramName, kDefaultPeriod));
        periodTooLong = !period;
        Globals::CutPeriod = period.value_or(0);
    }
    if (Globals::CutPeriod > 0) {
        CutTimer.SetEnabled(true);
        CutCookies(false);
        return;
    }
    Globals::CutPeriod = 0;
    MnuSchedule.SetChecked(false);
    CutTimer.SetEnabled(false);
    // Said once scheduling is off again: the box lets other events run.
    if (periodTooLong) {
        ProgramBox(platform::Shown(cutting_texts::kPeriodTooLong,
                                   {std::to_string(std::numeric_limits<std::int16_t>::max())}));
    }
}

void CookieMainForm::CutTimer_Timer() {
    if (MinutesSinceCut < std::numeric_limits<std::int16_t>::max()) {
        ++MinutesSinceCut;
    }
    if (MinutesSinceCut >= Globals::CutPeriod) {
        CutCookies(false);
        MinutesSinceCut = 0;
    }
}
