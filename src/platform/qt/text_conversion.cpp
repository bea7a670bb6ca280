/*
 * Converts between the program's byte strings and QString. LinesToShown evens out line ends before
 * it decodes through ToShown; LinesFromShown encodes through FromShown and then widens each line
 * end, so "a\rb" sent both ways comes back as "a\r\nb".
 */
#include "platform/qt/text_conversion.h"

#include <QStringDecoder>

namespace platform::qt {

QString ToShown(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const auto size = static_cast<qsizetype>(bytes.size());
    QString text = utf8(QByteArrayView(bytes.data(), size));
    // One invalid sequence sends the whole string to Latin-1: the bytes 61 E9 74 show as "aét".
    if (utf8.hasError()) {
        return QString::fromLatin1(bytes.data(), size);
    }
    return text;
}

std::string FromShown(const QString& text) {
    return text.toUtf8().toStdString();
}

QString LinesToShown(std::string_view bytes) {
    std::string lines;
    lines.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            lines += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            lines += bytes[i];
        }
    }
    return ToShown(lines);
}

std::string LinesFromShown(const QString& text) {
    std::string lines;
    for (char c : FromShown(text)) {
        if (c == '\n') {
            lines += "\r\n";
        } else {
            lines += c;
        }
    }
    return lines;
}

std::string WithoutMnemonic(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            // A single mark is dropped, even at the end: "&Save && E&xit" becomes "Save & Exit".
            plain += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            plain += '&';
            ++i;
        }
    }
    return plain;
}

}  // namespace platform::qt
