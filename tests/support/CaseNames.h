#pragma once
// Names for the rows of a parameterised test: a row's description in words
// becomes the letters-and-digits name GoogleTest lists and filters by
// ("8-bit unsigned" -> "8BitUnsigned"), so a case table keeps its texts.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace rg::test {

inline std::string CaseName(std::string_view words) {
    std::string name;
    bool startsWord = true;
    for (char ch : words) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            startsWord = true;
            continue;
        }
        name += startsWord ? char(std::toupper(c)) : ch;
        startsWord = false;
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for rows with a `what` field.
struct NameByWhat {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return CaseName(info.param.what);
    }
};

}  // namespace rg::test
