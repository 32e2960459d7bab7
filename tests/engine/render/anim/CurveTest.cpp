/*
 * Checks the plain value types beneath animation playback: keyed curves, the mapping of playback
 * time into a clip, clip length and colour gradients. None of it needs an engine or an object, so
 * each test builds its data in place and compares sampled values.
 */
#include <gtest/gtest.h>

#include "engine/render/anim/AnimationClip.h"
#include "engine/render/anim/AnimationCurve.h"
#include "engine/render/anim/Gradient.h"

namespace rg::test {

TEST(AnimationCurveSampling, LinearBetweenKeysAndHeldBeyondTheEnds) {
    const AnimationCurve c{{0, 0}, {1, 10}, {3, 30}, {4, 0}};
    struct Case {
        float time, expected;
    };
    // Times outside the keys take the value of the nearest end key. At 2.9 the segment from (1,
    // 10) to (3, 30) gives 10 + 20 * 0.95 = 29.
    for (const Case k : {Case{-1, 0},
                         {0, 0},
                         {0.25f, 2.5f},
                         {1, 10},
                         {2, 20},
                         {2.9f, 29},
                         {3.5f, 15},
                         {4, 0},
                         {9, 0}}) {
        EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-4f) << "at " << k.time;
    }
}

TEST(AnimationCurveSampling, ConstantHoldsAndSmoothEasesThroughKeys) {
    AnimationCurve step;
    // The mode of a key governs the stretch that follows it: 1 holds right up to the next key,
    // then the value jumps to 5.
    step.AddKey({0, 1, KeyInterpolation::Constant});
    step.AddKey({1, 5});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    AnimationCurve smooth;
    smooth.AddKey({0, 0, KeyInterpolation::Smooth});
    smooth.AddKey({1, 10, KeyInterpolation::Smooth});
    EXPECT_NEAR(smooth.Evaluate(0.5f), 5, 1e-4f);  // symmetric ease
    EXPECT_LT(smooth.Evaluate(0.1f), 1.0f);        // slower than linear at the start
    // A straight line would give exactly 1 at 0.1 and 9 at 0.9; easing stays below it early and
    // above it late.
    EXPECT_GT(smooth.Evaluate(0.9f), 9.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 10);
}

TEST(AnimationCurveSampling, KeysAddedOutOfOrderAreSortedAndSameTimeReplaces) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    c.AddKey(1, 99);
    // Takes the place of the 99 at the same time, leaving three keys; halfway from 10 to 20 is
    // then 15.
    c.AddKey(1, 10);
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7).Evaluate(100), 7);
}

TEST(ClipWrapModes, MapPlaybackTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        double time;
        float expected;
    };
    const float len = 2;
    // With length 2, a loop restarts at each multiple, so 4 maps to 0 and not to 2. Ping-pong
    // repeats every 4: 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is on the way out again at
    // 0.5. Negative time maps to 0.
    for (const Case k : {Case{WrapMode::Once, 0.5, 0.5f},
                         {WrapMode::Once, 3, 2},
                         {WrapMode::ClampForever, 100, 2},
                         {WrapMode::Loop, 2.5, 0.5f},
                         {WrapMode::Loop, 4, 0},
                         {WrapMode::Loop, 7.5, 1.5f},
                         {WrapMode::PingPong, 1.5, 1.5f},
                         {WrapMode::PingPong, 2.5, 1.5f},
                         {WrapMode::PingPong, 4.5, 0.5f},
                         {WrapMode::PingPong, 3.75, 0.25f},
                         {WrapMode::Loop, -1, 0}}) {
        EXPECT_NEAR(AnimationClip::WrapTime(k.time, len, k.mode), k.expected, 1e-5f)
            << "mode " << int(k.mode) << " at " << k.time;
    }
    EXPECT_FLOAT_EQ(AnimationClip::WrapTime(5, 0, WrapMode::Loop), 0);  // zero-length clip
}

TEST(ClipWrapModes, LengthComesFromTheLastKeyUnlessGiven) {
    AnimationClip clip;
    clip.SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 0.75f, 1));
    clip.SetCurve("Child", "localScale.y", AnimationCurve::Linear(0, 0, 1.25f, 1));
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
    // A length that is set wins over the keys, even though the last one is at 1.25.
    clip.length = 3;
    EXPECT_FLOAT_EQ(clip.Length(), 3);
    // Same path and property replaces the curve.
    clip.SetCurve("", "localPosition.x", AnimationCurve::Constant(4));
    EXPECT_EQ(clip.curves.size(), 2u);
    EXPECT_FLOAT_EQ(clip.FindCurve("", "localPosition.x")->curve.Evaluate(0), 4);
}

TEST(GradientSampling, BlendsColourAndAlphaBetweenKeys) {
    // Alpha is blended like the colour channels: a quarter of the way, red and alpha have fallen
    // to 0.75 and blue has risen to 0.25.
    const Gradient g{{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 0)}};
    const Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.75f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.25f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
    // A gradient without keys is white.
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White());
}

}  // namespace rg::test
