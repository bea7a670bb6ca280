#pragma once
// The program's name, and the boxes that bear it as their title.

#include <string>

#include "platform/dialogs.h"

// The title of the main window, of the program's boxes and notifications, and
// the application's name. A name: never translated.
inline const std::string kProgramName = "Crumbsweep";

// A message box titled with the program's name; returns the button that
// closed it. (The preferences reset alone shows a box with no title of its
// own, platform::MsgBox with std::nullopt.)
platform::Answer ProgramBox(const std::string& text,
                            platform::Buttons buttons = platform::Buttons::Ok,
                            platform::Answer defaultButton = platform::Answer::Yes);
