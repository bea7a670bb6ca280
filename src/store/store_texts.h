#pragma once
// The texts of the two store files' boxes and reasons. (The files' own
// contents, the Paths.txt header and the CPrefs.txt labels, are a format:
// never translated.) Shown through platform::Shown.

#include "platform/texts.h"

namespace store_texts {

inline constexpr char kTextContext[] = "Store";
using Text = platform::Text<kTextContext>;

// Shown in a box with no title of its own: it bears the application's title.
inline constexpr Text kPrefsReset{
    CS_TEXT("Store",
            "There was an error in getting your preferences... they have been reset to startup "
            "defaults.")};

// %1 is the file's path, %2 why it could not be saved; in a box, lines are
// joined by a lone carriage return.
inline constexpr Text kPrefsUnsaved{
    CS_TEXT("Store", "The preferences could not be saved in %1.\r%2")};
inline constexpr Text kPrefsUnsavedOnStderr{
    CS_TEXT("Store", "The preferences could not be saved in %1: %2")};
inline constexpr Text kListUnsaved{
    CS_TEXT("Store", "The list of cookie files could not be saved in %1.\r%2")};

// Why a list with path lines is of no use; %1 is their number.
inline constexpr Text kOnePathLineUnloaded{CS_TEXT("Store", "none of its %1 path line loads")};
inline constexpr Text kPathLinesUnloaded{CS_TEXT("Store", "none of its %1 path lines loads")};

}  // namespace store_texts
