#include "app/number_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsIgnored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest prefix of text that forms "[sign]digits[.digits]": digits come
// first, so ".5" begins no number and "7." reads as "7".
std::string LongestNumberPrefix(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    if (i == digitsStart) {
        return std::string();
    }
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
    }
    return text.substr(0, i);
}

}  // namespace

double ReadNumber(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsIgnored(c)) {
            compact += c;
        }
    }
    const std::string number = LongestNumberPrefix(compact);
    if (number.empty()) {
        return 0.0;
    }
    // from_chars takes no "+" and never depends on the locale's decimal point.
    const std::size_t start = number.front() == '+' ? 1 : 0;
    double value = 0.0;
    const auto result =
        std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Without an exponent this is either a huge whole part or a tiny fraction.
        const std::string whole = number.substr(0, number.find('.'));
        if (whole.find_first_of("123456789") == std::string::npos) {
            return 0.0;
        }
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

std::optional<short> RoundToInt16(double value) {
    const double rounded = std::nearbyint(value);  // the default mode rounds half to even
    if (!(rounded >= std::numeric_limits<short>::min() &&
          rounded <= std::numeric_limits<short>::max())) {
        return std::nullopt;
    }
    return static_cast<short>(rounded);
}
