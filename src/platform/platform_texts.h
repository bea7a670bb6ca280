#pragma once
// The texts the platform layer shows itself: the box of a task that could not
// be finished, the tasks it runs for the toolkit, the line of a window that
// finds no display, and what is wrong with the options. Shown through
// platform::Shown.

#include "platform/texts.h"

namespace platform_texts {

inline constexpr char kTextContext[] = "Platform";
using Text = platform::Text<kTextContext>;

// A failure box: %1 is the task, %2 the reason.
inline constexpr Text kTaskNotFinished{CS_TEXT("Platform", "%1 could not be finished: %2.")};
inline constexpr Text kOutOfMemory{CS_TEXT("Platform", "there was not enough memory")};
inline constexpr Text kUnexpectedError{CS_TEXT("Platform", "an unexpected error stopped it")};

// Tasks the toolkit starts; %1 is a button's or menu item's caption.
inline constexpr Text kCaptionTask{CS_TEXT("Platform", "\"%1\"")};
inline constexpr Text kChoosingDriveTask{CS_TEXT("Platform", "Choosing a drive")};
inline constexpr Text kEnteringTextTask{CS_TEXT("Platform", "Entering the text typed")};
inline constexpr Text kClosingWindowTask{CS_TEXT("Platform", "Closing the window")};
inline constexpr Text kFrontTask{CS_TEXT("Platform", "Bringing the window to the front")};
inline constexpr Text kEndingTask{CS_TEXT("Platform", "Ending Crumbsweep")};
inline constexpr Text kTimedTask{CS_TEXT("Platform", "A timed task")};

// Why a list box takes no further item.
inline constexpr Text kListFull{CS_TEXT("Platform", "the list is full")};

// A window that finds no display, on stderr; %1 is why.
inline constexpr Text kNoWindow{
    CS_TEXT("Platform",
            "crumbsweep: no window can be opened: %1; crumbsweep --list and --cut work without "
            "a display")};
inline constexpr Text kNoDisplayNamed{
    CS_TEXT("Platform", "no display is named (DISPLAY and WAYLAND_DISPLAY are not set)")};
// %1 is the display's variable and value, such as DISPLAY=:5.
inline constexpr Text kDisplayUnreachable{CS_TEXT("Platform", "the display %1 cannot be reached")};

// What is wrong with the options; %1 and %2 are options or arguments.
inline constexpr Text kAutostartWithCommand{
    CS_TEXT("Platform", "option '--autostart' cannot be combined with '%1': it starts the window")};
inline constexpr Text kAutostartTwice{CS_TEXT("Platform", "option '--autostart' is given twice")};
inline constexpr Text kUnknownOption{CS_TEXT("Platform", "unknown option '%1'")};
inline constexpr Text kUnexpectedArgument{CS_TEXT("Platform", "unexpected argument '%1'")};
inline constexpr Text kFolderMissing{CS_TEXT("Platform", "option '%1' needs a folder")};
inline constexpr Text kValueRefused{CS_TEXT("Platform", "option '%1' takes no value")};
inline constexpr Text kFolderChosenTwice{
    CS_TEXT("Platform", "option '%1': the data folder is chosen only once")};
inline constexpr Text kCommandsCombined{
    CS_TEXT("Platform", "option '%1' cannot be combined with '%2'")};

}  // namespace platform_texts
