/*
 * Passes each box to platform::MsgBox with the program's name as title.
 */
#include "app/program_box.h"

platform::Answer ProgramBox(const std::string& text, platform::Buttons buttons,
                            platform::Answer defaultButton) {
    return platform::MsgBox(text, buttons, kProgramName, defaultButton);
}
