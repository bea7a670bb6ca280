#pragma once
// The progress dialog of the drive walk: a percentage and a Cancel button.
//
// The dialog never stops anything itself: Cancel only records the request in
// Globals::CancelRequested (and is disabled until the next opening), and the
// walk looks at it at every yield. There is one dialog for the whole run, made
// at first use and only ever shown and hidden, so LastPercent carries over from
// one walk to the next. It stays above the main window; its close box and
// Escape press its Cancel, and only the walk closes it.

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/window.h"

class PctComplete {
  public:
    // The one dialog, made the first time it is asked for.
    static PctComplete& Instance();

    PctComplete();
    PctComplete(const PctComplete&) = delete;
    PctComplete& operator=(const PctComplete&) = delete;

    platform::Window Form;
    platform::Label ProgressLabel;
    platform::CommandButton CancelButton;

    // The percentage the last update showed.
    std::int16_t LastPercent = 0;

    // CurrentProcess 0 opens the dialog with GUICaption, 1 shows Percent and
    // tells whether Cancel was pressed, 2 closes it; any other value does
    // nothing. Only an update can give True.
    bool ModUserPercent(std::int16_t CurrentProcess, std::int16_t Percent,
                        const std::string& GUICaption);
    // Shows InValue followed by "%", yields once, and gives CancelRequested.
    bool UpdatePercent(float InValue);

    void CancelButton_Click();

  private:
    void Open(const std::string& caption);
    bool ShowPercent(std::int16_t percent);
    void Close();
};
