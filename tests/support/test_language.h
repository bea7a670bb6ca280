#pragma once
// The language a test program shows its texts in: the code's own unless it
// was started with --language=LANG (see test_main.cpp).

#include <string>

namespace testing_support {

// "de" after --language=de; empty for the code's own texts.
const std::string& TestLanguage();

}  // namespace testing_support
