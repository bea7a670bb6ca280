#pragma once
// Program strings are bytes; the toolkit speaks QString. Shown text is UTF-8
// where the bytes are valid UTF-8, else byte for byte (Latin-1).

#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

QString ToShown(std::string_view bytes);
// What the user typed or picked, as the program's bytes (UTF-8).
std::string FromShown(const QString& text);

// Lines of the program ("\r\n", or a lone "\r" or "\n") as lines of the toolkit ("\n").
QString LinesToShown(std::string_view bytes);
// Lines of the toolkit as lines of the program, joined by "\r\n".
std::string LinesFromShown(const QString& text);

// A caption with its '&' mnemonic marks taken out ("&&" stands for "&").
std::string WithoutMnemonic(std::string_view caption);

}  // namespace platform::qt
