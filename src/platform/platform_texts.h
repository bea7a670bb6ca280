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

// Why a file or folder could not be used. In the system's failures %1 is the
// path and %2 the system's own message.
inline constexpr Text kCannotRead{CS_TEXT("Platform", "cannot read %1: %2")};
inline constexpr Text kCannotList{CS_TEXT("Platform", "cannot list %1: %2")};
inline constexpr Text kCannotEnter{CS_TEXT("Platform", "cannot enter %1: %2")};
inline constexpr Text kCannotLookAt{CS_TEXT("Platform", "cannot look at %1: %2")};
inline constexpr Text kCannotMake{CS_TEXT("Platform", "cannot make %1: %2")};
inline constexpr Text kCannotOpen{CS_TEXT("Platform", "cannot open %1: %2")};
inline constexpr Text kCannotWrite{CS_TEXT("Platform", "cannot write %1: %2")};
inline constexpr Text kCannotCreateBeside{
    CS_TEXT("Platform", "cannot create a file beside %1: %2")};
inline constexpr Text kCannotReplace{CS_TEXT("Platform", "cannot replace %1: %2")};
inline constexpr Text kCannotClose{CS_TEXT("Platform", "cannot close %1: %2")};
inline constexpr Text kCannotDelete{CS_TEXT("Platform", "cannot delete %1: %2")};
inline constexpr Text kCannotClearAttributes{
    CS_TEXT("Platform", "cannot clear the attributes of %1: %2")};
inline constexpr Text kCannotWatchSignals{CS_TEXT("Platform", "cannot watch for signals %1: %2")};
inline constexpr Text kSignalPipe{CS_TEXT("Platform", "a pipe")};
inline constexpr Text kSignalHandler{CS_TEXT("Platform", "a signal handler")};
inline constexpr Text kWorkingDirectory{CS_TEXT("Platform", "the working directory")};
inline constexpr Text kNotAnOrdinaryFile{CS_TEXT("Platform", "not an ordinary file: %1")};
inline constexpr Text kNoSuchDrive{CS_TEXT("Platform", "no such drive or not a full path: %1")};
inline constexpr Text kNoDataHome{
    CS_TEXT("Platform", "neither XDG_DATA_HOME nor HOME names a folder")};
inline constexpr Text kPatternNamesNoFile{
    CS_TEXT("Platform", "a pattern names no single file: %1")};
// Why the walk passes a folder over; %1 is its path.
inline constexpr Text kOnAnotherFileSystem{CS_TEXT("Platform", "on another file system: %1")};
inline constexpr Text kFolderTooLarge{CS_TEXT("Platform", "folder too large to list")};
inline constexpr Text kReadStopped{CS_TEXT("Platform", "read of %1 stopped")};
inline constexpr Text kReadGivenUp{CS_TEXT("Platform", "read of %1 given up")};
// %1 is the longest line read, %2 the file's path.
inline constexpr Text kLineTooLong{CS_TEXT("Platform", "a line longer than %1 characters in %2")};

// Why a browser's cookie database could not be read or rewritten; %1 is its
// path, or SQLite's own message.
inline constexpr Text kNoPrivateFolder{
    CS_TEXT("Platform", "no private folder can be made to read a cookie database in")};
inline constexpr Text kNoPrivateCopy{
    CS_TEXT("Platform", "cannot make a private copy of a cookie database")};
inline constexpr Text kRewrittenUnreadable{
    CS_TEXT("Platform", "cannot read the rewritten cookie database")};
inline constexpr Text kDatabaseTooLarge{
    CS_TEXT("Platform", "a cookie database too large to be rewritten: %1")};
inline constexpr Text kJournalNotWrittenBack{
    CS_TEXT("Platform", "a cookie database with a journal not yet written back: %1")};
inline constexpr Text kDatabaseNotRewritable{
    CS_TEXT("Platform", "a cookie database that cannot be rewritten: %1")};
inline constexpr Text kDatabaseChanged{
    CS_TEXT("Platform", "the cookie database changed while it was rewritten: %1")};
inline constexpr Text kRewriteRefused{
    CS_TEXT("Platform", "the cookie database cannot be rewritten: %1")};

}  // namespace platform_texts
