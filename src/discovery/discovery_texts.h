#pragma once
// The texts of the search: the search panel at the top of the main window,
// the drive walk's boxes and the progress dialog. Shown through
// platform::Shown.

#include "platform/texts.h"

namespace discovery_texts {

inline constexpr char kTextContext[] = "Discovery";
using Text = platform::Text<kTextContext>;

// The search panel.
inline constexpr Text kSearchButton{CS_TEXT("Discovery", "Search Selected Drive")};
inline constexpr Text kCancel{CS_TEXT("Discovery", "Cancel")};
inline constexpr Text kDone{CS_TEXT("Discovery", "Done")};
inline constexpr Text kSearchAdvice{CS_TEXT(
    "Discovery",
    "Please search each drive that may contain cookies.  These can be any fixed drive(s).")};
inline constexpr Text kSearchHint{CS_TEXT("Discovery", "Start the search here")};
inline constexpr Text kDriveListName{CS_TEXT("Discovery", "Drive to search")};
inline constexpr Text kSearchPanelName{CS_TEXT("Discovery", "Search for cookie files")};

// The panel's boxes. Lines are joined by a lone carriage return.
inline constexpr Text kDriveNotAvailable{CS_TEXT("Discovery", "That drive isn't available.")};
inline constexpr Text kSearchAgainQuestion{
    CS_TEXT("Discovery", "Are you sure you wish to search for new cookie files?")};
inline constexpr Text kNothingFoundQuestion{CS_TEXT(
    "Discovery", "No cookie files have been found yet, are you sure you don't want to look now?")};
// %1 is the number of cookie files found.
inline constexpr Text kFoundQuestion{
    CS_TEXT("Discovery",
            "%1 cookie file(s) have been found on the drives you have specified for search.  \r"
            "Are you sure you have searched all the fixed drives which might have this file?")};

// The drive walk.
inline constexpr Text kInvalidDrive{
    CS_TEXT("Discovery",
            "Please select a valid drive to search, this should be the drive where your "
            "browser is installed.")};
inline constexpr Text kListFull{
    CS_TEXT("Discovery",
            "The list of cookie files is full: it holds 101 files, and the further cookie files "
            "this search found have not been added.")};

// The progress dialog: its title while it opens, the title a walk gives it,
// and its percentage (%1 the number).
inline constexpr Text kProgressTitle{CS_TEXT("Discovery", "Percent Complete")};
inline constexpr Text kWalkTitle{CS_TEXT("Discovery", "Searching this drive")};
inline constexpr Text kPercent{CS_TEXT("Discovery", "%1%")};

}  // namespace discovery_texts
