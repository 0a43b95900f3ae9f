// Easing curves at known points, and the ease actions that apply them.
#include <cmath>
#include <functional>

#include "platform/scene/EaseActions.h"
#include "platform/scene/IntervalActions.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

using test::EngineTest;

// One point on one curve. The curve is a std::function of progress alone, so plain functions and
// lambdas that fix a rate or period fit the same table.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

// The curves are plain functions of a number, so this suite does without the engine fixture.
class EaseCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurve, HasItsKnownValue) {
    EXPECT_NEAR(GetParam().curve(GetParam().t), GetParam().expected, 1e-5f);
}

// The elastic curves take a period as second argument. These wrappers fix it at 0.3 to give them
// the one-argument form the table needs.
float elasticOutDefault(float t) { return ease::elasticOut(t, 0.3f); }
float elasticInDefault(float t) { return ease::elasticIn(t, 0.3f); }
float elasticInOutDefault(float t) { return ease::elasticInOut(t, 0.3f); }

// Some values worked out. rateOut with rate 2 takes the square root, so 0.25 gives 0.5. rateInOut
// squares each half: 0.25 gives 0.5 · 0.5² = 0.125. The exponential ends need exact values, since
// 2^(10(t − 1)) alone gives about 0.001 at zero, far outside the tolerance. The first bounce arc
// is 7.5625 · t², so 0.25 gives 0.47265625. The in curves mirror the out curves: in(t) = 1 − out(1
// − t).
INSTANTIATE_TEST_SUITE_P(Cases, EaseCurve, ::testing::Values(
    CurveCase{"rateIn", [](float t) { return ease::rateIn(t, 3); }, 0.5f, 0.125f},
    CurveCase{"rateOut", [](float t) { return ease::rateOut(t, 2); }, 0.25f, 0.5f},
    CurveCase{"rateInOutFirstHalf", [](float t) { return ease::rateInOut(t, 2); }, 0.25f, 0.125f},
    CurveCase{"rateInOutSecondHalf", [](float t) { return ease::rateInOut(t, 2); }, 0.75f, 0.875f},
    CurveCase{"exponentialInStartsAtZero", ease::exponentialIn, 0, 0},
    CurveCase{"exponentialInHalf", ease::exponentialIn, 0.5f, 0.03125f},
    CurveCase{"exponentialInEndsAtOne", ease::exponentialIn, 1, 1},
    CurveCase{"exponentialOutHalf", ease::exponentialOut, 0.5f, 0.96875f},
    CurveCase{"exponentialOutEndsAtOne", ease::exponentialOut, 1, 1},
    CurveCase{"exponentialInOutQuarter", ease::exponentialInOut, 0.25f, 0.015625f},
    CurveCase{"exponentialInOutHalf", ease::exponentialInOut, 0.5f, 0.5f},
    CurveCase{"exponentialInOutEnds", ease::exponentialInOut, 1, 1},
    CurveCase{"sineInHalf", ease::sineIn, 0.5f, 1 - std::sqrt(0.5f)},
    CurveCase{"sineOutHalf", ease::sineOut, 0.5f, std::sqrt(0.5f)},
    CurveCase{"sineInOutQuarter", ease::sineInOut, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
    CurveCase{"elasticOutAtZero", elasticOutDefault, 0, 0},
    CurveCase{"elasticOutAtOne", elasticOutDefault, 1, 1},
    // 2^-1 · sin((0.1 - 0.075) · 2π / 0.3) + 1 = 0.5 · sin(π/6) + 1
    CurveCase{"elasticOutOvershoots", elasticOutDefault, 0.1f, 1.25f},
    CurveCase{"elasticOutLongPeriod", [](float t) { return ease::elasticOut(t, 1.1f); }, 0.5f,
              1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.275f) * 2 * 3.14159265f / 1.1f)},
    CurveCase{"elasticInMirrorsOut", elasticInDefault, 0.9f, 1 - 1.25f},
    CurveCase{"elasticInOutHalf", elasticInOutDefault, 0.5f, 0.5f},  // 0.5 · sin(−π/2) + 1
    CurveCase{"bounceOutFirstArc", ease::bounceOut, 0.25f, 0.47265625f},
    CurveCase{"bounceOutSecondArc", ease::bounceOut, 0.5f, 0.765625f},
    CurveCase{"bounceOutLastArc", ease::bounceOut, 0.95f, 0.98453125f},
    CurveCase{"bounceOutEnds", ease::bounceOut, 1, 1},
    CurveCase{"bounceInMirrorsOut", ease::bounceIn, 0.75f, 1 - 0.47265625f},
    CurveCase{"bounceInOutQuarter", ease::bounceInOut, 0.25f, 0.5f * (1 - 0.765625f)},
    CurveCase{"bounceInOutThreeQuarters", ease::bounceInOut, 0.75f, 0.5f + 0.5f * 0.765625f},
    CurveCase{"backInDipsBelowZero", ease::backIn, 0.2f, 0.04f * (2.70158f * 0.2f - 1.70158f)},
    CurveCase{"backOutPassesOne", ease::backOut, 0.8f, 0.04f * (2.70158f * -0.2f + 1.70158f) + 1}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, EaseActionsBendTheirInnerProgressAndReverseMirrored) {
    RefPtr<Node> node = Node::create();
    RefPtr<ActionInterval> bounce = EaseBounceOut::create(ScaleTo::create(2, 0));
    EXPECT_EQ(bounce->getDuration(), 2);
    bounce->startWithTarget(node);
    // The argument is progress, not time: 0.25 means a quarter of the 2 seconds. The bounce turns
    // it into 0.47265625, and the scale has gone that far from 1 towards 0.
    bounce->update(0.25f);
    EXPECT_NEAR(node->getScale(), 1 - 0.47265625f, 1e-5f);

    // The next action starts from the node's current scale, so what the bounce left behind has to
    // be reset.
    node->setScale(1);
    RefPtr<ActionInterval> in = EaseExponentialIn::create(ScaleBy::create(1, 3));
    RefPtr<ActionInterval> out = in->reverse();  // exponential out around ScaleBy(1/3)
    ASSERT_TRUE(out);
    out->startWithTarget(node);
    // Reversing swaps the curve as well as the inner action. Exponential out gives 0.96875 at the
    // half, so the scale is 1 − 2/3 · 0.96875, about 0.354. Had the curve stayed exponential in,
    // it would have barely moved.
    out->update(0.5f);
    EXPECT_NEAR(node->getScale(), 1 + (1.0f / 3 - 1) * 0.96875f, 1e-5f);

    // copy() returns a reference owned by the caller, so adopt takes it over without adding
    // another. The period 1.1 differs from the 0.3 used above, and the copy must carry it along.
    RefPtr<ActionInterval> elastic = RefPtr<ActionInterval>::adopt(EaseElasticOut::create(MoveTo::create(1, {10, 0}), 1.1f)->copy());
    EXPECT_NEAR(static_cast<EaseElastic*>(elastic.get())->getPeriod(), 1.1f, 1e-6f);
    // Without an inner action there is nothing to ease, so create gives null instead of a broken
    // object.
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

}  // namespace
}  // namespace zl
