#pragma once
// Inside the POSIX back half: the file cursor's pattern list ("*.txt;EMCOOK*"),
// split once, with a cheap test per pattern that rules out almost every name
// before the full match is asked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/walk/folder_read.h"

namespace platform::posix {

class PatternFilter {
  public:
    explicit PatternFilter(std::string_view list);

    bool Matches(std::string_view name) const;

  private:
    struct Piece {
        std::string pattern;
        std::size_t fixedLength = 0;  // characters other than "*"
        bool hasStar = false;
        unsigned char first = 0;  // folded first character, 0 when it is "*"
        unsigned char last = 0;   // folded last character, 0 when it is "*"
    };

    void Add(std::string_view pattern);

    std::vector<Piece> pieces_;
};

// The listing's files that match filter and its walked databases, in
// ASCII-case-insensitive order.
std::vector<std::string> MatchingNames(const Listing& listing, const PatternFilter& filter);

}  // namespace platform::posix
