// Keyframed curves: between keys, past the last with each wrap mode, flat tangents, and a broken
// key named by its place.
#include "platform/widgets/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace platform;

namespace {

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndWrapsAfterTheLast) {
    AnimationCurve linear = AnimationCurve::Linear({{0, 0}, {1, 2}});
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 2);
    linear.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(linear.Evaluate(1.25f), 0.5f);
    linear.postWrapMode = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(linear.Evaluate(1.25f), 1.5f);
    AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f) << "flat tangents ease in";

    std::string error;
    AnimationCurve read;
    EXPECT_FALSE(
        FieldTraits<AnimationCurve>::Read(nlohmann::json::parse(R"({"keys": [[0, 0], [1]]})"), read, error));
    EXPECT_NE(error.find("keys[1]"), std::string::npos) << error;
}

} // namespace
