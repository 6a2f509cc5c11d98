// Names the cases of a value-parameterised test after their `name` member.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& test) const {
        return std::string(test.param.name);
    }
};

} // namespace testing_support
