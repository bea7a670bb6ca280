#pragma once
// The texts of cutting: the cut pass's boxes, scheduled cutting's prompt, the
// Sites to Keep window, and what --list and --cut say on stderr. (What they
// print on stdout is a format for scripts, never translated: command_output.h,
// cut_preview.h.) Shown through platform::Shown.

#include "platform/texts.h"

namespace cutting_texts {

inline constexpr char kTextContext[] = "Cutting";
using Text = platform::Text<kTextContext>;

// What a pass says at its end, in a box or a notification.
inline constexpr Text kCookiesCut{CS_TEXT("Cutting", "Cookies have been 'cut'.")};
inline constexpr Text kNothingToCut{
    CS_TEXT("Cutting", "No Cookies to cut in the previous cookie file locations.")};
inline constexpr Text kExitBrowser{
    CS_TEXT("Cutting", "Please exit your browser to cut these cookies.")};
inline constexpr Text kNoCookieFiles{CS_TEXT("Cutting", "No cookie files have been found.")};
// Said once, when a cookie file was too large for all its sites to be listed
// (in a box, or on stderr for --cut).
inline constexpr Text kFileReadInPart{
    CS_TEXT("Cutting",
            "A cookie file was too large for all its sites to be listed; those found in the "
            "part that could be read are shown.")};

// Why a pass stopped at a file.
inline constexpr Text kHeldByBrowser{CS_TEXT("Cutting", "a running browser holds it")};
// %1 is the cookie jar's path.
inline constexpr Text kLineTooLongToKeep{
    CS_TEXT("Cutting", "a line too long to be kept whole in %1")};

// Scheduled cutting. %1 is the longest period.
inline constexpr Text kPeriodPrompt{
    CS_TEXT("Cutting", "What period in minutes would you like between background cookie cutting?")};
inline constexpr Text kPeriodTooLong{
    CS_TEXT("Cutting",
            "The period between background cookie cutting is a whole number of minutes from 1 "
            "to %1.")};

// The Sites to Keep window and its boxes. %1 is the keep list's path, %2 why
// it could not be saved; lines are joined by a lone carriage return.
inline constexpr Text kKeepTitle{CS_TEXT("Cutting", "Sites to Keep")};
inline constexpr Text kKeptCaption{CS_TEXT("Cutting", "Sites whose cookies are kept:")};
inline constexpr Text kRemoveButton{CS_TEXT("Cutting", "Remove")};
inline constexpr Text kSiteCaption{CS_TEXT("Cutting", "Site to keep, such as example.com:")};
inline constexpr Text kAddButton{CS_TEXT("Cutting", "Add")};
inline constexpr Text kCloseButton{CS_TEXT("Cutting", "Close")};
inline constexpr Text kSiteRefused{
    CS_TEXT("Cutting", "A site to keep is a name without blanks or tabs, such as example.com.")};
inline constexpr Text kKeepListUnsaved{
    CS_TEXT("Cutting", "The sites to keep could not be saved in %1.\r%2")};

// What --list and --cut say on stderr, after "crumbsweep: ". %1 is a path,
// %2 (or %1) a reason.
inline constexpr Text kDataFolderUnreadable{
    CS_TEXT("Cutting", "the data folder cannot be read: %1")};
inline constexpr Text kListUnusable{
    CS_TEXT("Cutting", "the list of cookie files %1 cannot be used: %2; nothing was done")};
inline constexpr Text kNoListYet{
    CS_TEXT("Cutting",
            "no cookie files have been found yet (the data folder holds no list); nothing was "
            "done")};
inline constexpr Text kFolderBusy{CS_TEXT(
    "Cutting", "a Crumbsweep window or another cut is using this data folder; nothing was cut")};
inline constexpr Text kCutStopped{CS_TEXT(
    "Cutting", "could not cut %1 (%2); it and the files after it are left for the next cut")};

}  // namespace cutting_texts
