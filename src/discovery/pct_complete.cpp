#include "discovery/pct_complete.h"

#include <cmath>
#include <memory>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/testing_hooks.h"
#include "discovery/discovery_texts.h"
#include "platform/events.h"
#include "platform/texts.h"

namespace {

constexpr int kInnerWidth = 203;
constexpr int kInnerHeight = 88;

// Created at first use and kept to the end of the run: the program ends
// without unwinding, and tests destroy it between cases.
std::unique_ptr<PctComplete>& TheDialog() {
    static auto* dialog = new std::unique_ptr<PctComplete>();
    return *dialog;
}

// A whole number as plain digits ("12"); anything else with its decimals, to
// six places and without trailing zeros ("12.5").
std::string NumberText(float value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    std::string text = std::to_string(value);
    while (text.size() > 1 && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) {
            break;
        }
    }
    return text;
}

}  // namespace

PctComplete& PctComplete::Instance() {
    std::unique_ptr<PctComplete>& dialog = TheDialog();
    if (!dialog) {
        dialog = std::make_unique<PctComplete>();
    }
    return *dialog;
}

void DestroyPctCompleteForTests() {
    TheDialog().reset();
}

PctComplete::PctComplete()
    : Form(platform::WindowStyle::FixedDialog, kInnerWidth, kInnerHeight,
           platform::Shown(discovery_texts::kProgressTitle)),
      ProgressLabel(Form, platform::Rect{56, 16, 89, 17}, "", platform::Alignment::Center),
      CancelButton(Form, platform::Rect{64, 56, 73, 25},
                   platform::Shown(discovery_texts::kCancel)) {
    Form.SetOwner(Globals::MainForm().Form);  // kept above the window it reports on
    Form.SetCancelButton(CancelButton);
    CancelButton.OnClick = [this] { CancelButton_Click(); };
    // The close box asks what Cancel asks; the walk that opened the dialog
    // still closes it, so that no walk runs unseen.
    Form.OnUnload = [this] { CancelButton.Click(); };
}

bool PctComplete::ModUserPercent(std::int16_t CurrentProcess, std::int16_t Percent,
                                 const std::string& GUICaption) {
    switch (CurrentProcess) {
        case 0:
            Open(GUICaption);
            return false;
        case 1:
            return ShowPercent(Percent);
        case 2:
            Close();
            return false;
        default:
            return false;
    }
}

void PctComplete::Open(const std::string& caption) {
    Form.SetCaption(caption);
    Globals::CancelRequested = false;
    CancelButton.SetEnabled(true);
    UpdatePercent(0);
    Globals::CenterForm(Form);
    Form.Show();
}

// An unchanged percentage is skipped whole: no yield, and no look at Cancel.
bool PctComplete::ShowPercent(std::int16_t percent) {
    if (percent == LastPercent) {
        return false;
    }
    const bool cancelRequested = UpdatePercent(static_cast<float>(percent));
    LastPercent = percent;
    return cancelRequested;
}

void PctComplete::Close() {
    if (Form.Visible()) {
        Form.Hide();
    }
}

bool PctComplete::UpdatePercent(float InValue) {
    ProgressLabel.SetCaption(platform::Shown(discovery_texts::kPercent, {NumberText(InValue)}));
    platform::DoEvents();
    return Globals::CancelRequested;
}

// Disabled once pressed, which shows that the request was heard; the next
// opening enables it again.
void PctComplete::CancelButton_Click() {
    Globals::CancelRequested = true;
    CancelButton.SetEnabled(false);
}
