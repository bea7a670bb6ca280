#pragma once
// The languages the user reads, chosen from the environment as gettext
// chooses them.

#include <string>
#include <vector>

namespace platform::posix {

// The variables that choose the language; an unset one is empty.
struct LocaleEnvironment {
    std::string language;    // LANGUAGE: a list of languages, "de:fr"
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

// The names to look for a catalogue under, best first: for LANGUAGE=de_AT:fr,
// "de_AT", "de", "fr". The messages locale is the first of LC_ALL, LC_MESSAGES
// and LANG that is set. When it is C or POSIX (in any code set, C.UTF-8
// included) or none is set, the texts stay as written: the list is empty,
// whatever LANGUAGE says. Otherwise the languages are LANGUAGE's, or the
// messages locale alone when LANGUAGE is empty. Each gives its name without
// code set ("de_DE.UTF-8@euro" gives "de_DE@euro", "de@euro", "de_DE", "de").
// The list ends at an entry that is C, POSIX or English: the program's texts
// are written in English, so a user who reads English first sees them as written.
std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment);

// The variables of this process.
LocaleEnvironment ProcessLocaleEnvironment();

}  // namespace platform::posix
