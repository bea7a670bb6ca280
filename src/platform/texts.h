#pragma once
// The texts the program shows, and their translation. A text is written once,
// in a subsystem's table, marked with CS_TEXT so that the translation tools
// find it; it is looked up in the user's language where it is shown.

#include <string>

// Marks a text of the given context for the catalogue; expands to the text.
// The translation tools read it as QT_TRANSLATE_NOOP.
#define CS_TEXT(context, text) text

namespace platform {

// The text in the user's language, or the text itself where the catalogue has
// no entry for it (always so in the C, POSIX and English locales).
std::string Translated(const char* context, const char* text);

}  // namespace platform
