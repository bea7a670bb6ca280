#pragma once
// The texts the program shows, and their translation. A text is written once,
// in a subsystem's table, marked with CS_TEXT so that the translation tools
// find it; it is looked up in the user's language where it is shown.

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text of the given context for the catalogue; expands to the text.
// The translation tools read it as QT_TRANSLATE_NOOP.
#define CS_TEXT(context, text) text

namespace platform {

// The text in the user's language, or the text itself where the catalogue has
// no entry for it (always so in the C, POSIX and English locales). Works
// before the toolkit starts, for the replies of the command line.
std::string Translated(const char* context, const char* text);

// Chooses the user's language from the environment as gettext does (LANGUAGE,
// unless the messages locale of LC_ALL, LC_MESSAGES or LANG is C or POSIX)
// and loads the program's catalogue for it, crumbsweep_<language>.qm, and the
// toolkit's own (for the buttons of its boxes). The program's catalogues are
// in share/crumbsweep/translations beside the folder of the running program
// (/usr/bin/crumbsweep: /usr/share/crumbsweep/translations; in the build tree
// build/share/crumbsweep/translations). Without a catalogue for any of the
// user's languages the texts stay as written. Called once, first in main().
void UseUsersLanguage();

// The same with the program's catalogues taken from catalogueFolder: for a
// test's build of the program, whose own folder holds none.
void UseUsersLanguage(const std::string& catalogueFolder);

// The same for one language ("de"), with the program's catalogue taken from
// catalogueFolder; false when that holds none for the language. For tests,
// which never follow the environment they are started in.
bool UseLanguage(const std::string& language, const std::string& catalogueFolder);

// The text with its placeholders %1 to %9 replaced by parts[0] to parts[8],
// in whatever order the text names them (a translation may reorder them). A
// part goes in byte for byte and is not searched for placeholders itself; a
// "%" that names no part stays as it is.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> parts);

// An entry of a table of texts whose context is Context. A table declares
//     inline constexpr char kTextContext[] = "Cutting";
//     using Text = platform::Text<kTextContext>;
//     inline constexpr Text kDone{CS_TEXT("Cutting", "Done")};
// with the same context in every CS_TEXT, so that Shown looks each entry up
// in the context the catalogue files it under.
template <const char* Context>
struct Text {
    const char* source;
};

// The entry in the user's language.
template <const char* Context>
std::string Shown(Text<Context> text) {
    return Translated(Context, text.source);
}

// The entry in the user's language, its placeholders filled with parts.
template <const char* Context>
std::string Shown(Text<Context> text, std::initializer_list<std::string_view> parts) {
    return Filled(Translated(Context, text.source), parts);
}

}  // namespace platform
