// Names for the cases of parameterised tests, made from labels written for
// people, so that a listed or failing case says which one it is.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

// The label as a test name: ASCII letters and digits stay, each run of other
// characters becomes one "_", and none is left at either end.
std::string CaseName(std::string_view label);

// A name generator for INSTANTIATE_TEST_SUITE_P: each case is named after what
// its PrintTo prints, so the listing's name and its parameter agree.
struct ByPrintedLabel {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

// A name generator for INSTANTIATE_TEST_SUITE_P whose cases carry their label
// in a member `name` (while PrintTo, if any, shows what the case holds).
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace test_support
