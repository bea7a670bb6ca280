#pragma once
// What the search command, the panel's closing and a cut pass with messages
// say, as tests expect them.

#include <string>

namespace testing_support {

inline const char* const kSearchAgain = "Are you sure you wish to search for new cookie files?";
inline const char* const kNothingFoundYet =
    "No cookie files have been found yet, are you sure you don't want to look now?";
inline const char* const kCut = "Cookies have been 'cut'.";
inline const char* const kNothingToCut = "No Cookies to cut in the previous cookie file locations.";

// The closing question once count cookie files are known.
inline std::string FoundSoFar(int count) {
    return std::to_string(count) +
           " cookie file(s) have been found on the drives you have specified for search.  \r"
           "Are you sure you have searched all the fixed drives which might have this file?";
}

}  // namespace testing_support
