/*
 * Turns the locale variables into an ordered list of catalogue names. The first set variable among
 * three decides whether translation happens at all; then LANGUAGE, or that same locale, supplies
 * the entries. Each entry is parsed, skipped when it has no language, and expanded into variants
 * from particular to general, until one ends the search. The entries are views into the caller's
 * LocaleEnvironment, while the names returned are copies.
 */
#include "platform/posix/process/message_languages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform::posix {

namespace {

// A locale name: language[_TERRITORY][.codeset][@modifier].
struct LocaleName {
    std::string_view language;
    std::string_view territory;
    std::string_view modifier;
};

LocaleName Parse(std::string_view name) {
    LocaleName parsed;
    // The modifier comes off first because it stands behind the codeset: cutting at the dot first
    // would lose "@euro" from "de_DE.UTF-8@euro".
    if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
        parsed.modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    // Without a dot, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    const std::size_t underscore = name.find('_');
    parsed.language = name.substr(0, underscore);
    if (underscore != std::string_view::npos) {
        parsed.territory = name.substr(underscore + 1);
    }
    return parsed;
}

bool IsCLocale(std::string_view name) {
    const std::string_view language = Parse(name).language;
    return language == "C" || language == "POSIX";
}

// The program's texts are English: no catalogue stands above them.
bool IsEnglish(std::string_view name) {
    return Parse(name).language == "en";
}

// The names a catalogue may have for this locale, most particular first.
std::vector<std::string> Variants(std::string_view name) {
    const LocaleName parsed = Parse(name);
    const std::string language(parsed.language);
    const std::string territory =
        parsed.territory.empty() ? "" : "_" + std::string(parsed.territory);
    std::vector<std::string> variants;
    if (!parsed.modifier.empty()) {
        const std::string modifier = "@" + std::string(parsed.modifier);
        if (!territory.empty()) {
            variants.push_back(language + territory + modifier);
        }
        variants.push_back(language + modifier);
    }
    if (!territory.empty()) {
        variants.push_back(language + territory);
    }
    variants.push_back(language);
    return variants;
}

// Empty entries are kept, so "de::fr" gives "de", "" and "fr"; the caller skips the empty one.
std::vector<std::string_view> SplitAtColons(std::string_view list) {
    std::vector<std::string_view> entries;
    while (true) {
        const std::size_t colon = list.find(':');
        entries.push_back(list.substr(0, colon));
        if (colon == std::string_view::npos) {
            return entries;
        }
        list = list.substr(colon + 1);
    }
}

// An unset variable and an empty one both become an empty string, which MessageLanguages treats as
// not set.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment) {
    std::string_view messagesLocale = "C";
    for (const std::string* candidate :
         {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (!candidate->empty()) {
            messagesLocale = *candidate;
            break;
        }
    }
    if (IsCLocale(messagesLocale)) {
        return {};
    }
    const std::vector<std::string_view> entries = environment.language.empty()
                                                      ? std::vector{messagesLocale}
                                                      : SplitAtColons(environment.language);
    std::vector<std::string> languages;
    for (const std::string_view entry : entries) {
        if (Parse(entry).language.empty()) {
            continue;
        }
        // Ends the list rather than skipping the entry: "de:en:fr" gives "de" alone, since English
        // outranks French there.
        if (IsCLocale(entry) || IsEnglish(entry)) {
            break;
        }
        for (std::string& variant : Variants(entry)) {
            // Entries can share a general name: "de_AT:de_DE" gives "de_AT", "de", "de_DE", with
            // the second "de" dropped and the first place kept.
            if (std::find(languages.begin(), languages.end(), variant) == languages.end()) {
                languages.push_back(std::move(variant));
            }
        }
    }
    return languages;
}

LocaleEnvironment ProcessLocaleEnvironment() {
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

}  // namespace platform::posix
