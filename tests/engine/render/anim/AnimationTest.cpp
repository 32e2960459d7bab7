/*
 * Plays clips on an Animation component and reads back what their curves wrote: the transform, a
 * component field or a child's active flag. Play applies the first frame by itself; after that the
 * clip moves only when time advances, through engine ticks (Run) or a direct Step. The fixture's
 * three clips share the same x slide and differ in wrap mode, so differences in the outcome come
 * from the mode. The final test skips the component and hands ClipBinding::FireEvents explicit
 * time spans.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/anim/AnimatedProperties.h"
#include "engine/render/anim/Animation.h"
#include "tests/engine/render/anim/AnimTestUtil.h"

namespace rg::test {

namespace {

// An object with an Animation holding the clips the tests play: "Slide"
// (x 0 -> 10 in 1 s, once), "Spin" (looping), "Hold" (clamp forever).
struct AnimationFixture : ::testing::Test {
    Engine engine;
    GameObject* obj = CreateObject("Tip");
    Animation* anim = obj->AddComponent<Animation>();

    void SetUp() override {
        // Cleared before the first tick, because the start pass is when automatic playing begins.
        anim->playAutomatically = false;
        anim->AddClip(SlideX("Slide", 1, 10));
        anim->AddClip(SlideX("Spin", 1, 10, WrapMode::Loop));
        anim->AddClip(SlideX("Hold", 1, 10, WrapMode::ClampForever));
        engine.Tick(kFrame);  // start pass
    }
    // Turns seconds into whole ticks at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so 0.25 s gives int(15.5) = 15 ticks and a product just below a whole number
    // does not lose one.
    void Run(float seconds) {
        const int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    float x() const { return obj->transform().localPosition().x; }
};

// A component whose value only the registry knows how to reach.
class Gauge : public Component {
  public:
    float fill = 0;
};

}  // namespace

TEST_F(AnimationFixture, PlaySamplesAtOnceAndAdvancesWithGameTime) {
    // No axis starts at 0, so x reading 0 proves that Play wrote it, while 4 and 5 show y and z
    // were left alone.
    obj->transform().SetLocalPosition({3, 4, 5});
    ASSERT_TRUE(anim->Play("Slide"));
    EXPECT_FLOAT_EQ(x(), 0);  // first frame applied by Play itself
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    Run(0.5f + kFrame);  // called between frames: the next frame already advances it
    EXPECT_NEAR(x(), 5 + 10 * kFrame, 1e-3f);
    // Channels the clip does not animate keep their values.
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 4);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().z, 5);
}

TEST_F(AnimationFixture, WrapModesAtTheEnd) {
    anim->Play("Slide");
    // Half a second beyond the end of the one-second clip.
    Run(1.5f);
    EXPECT_FLOAT_EQ(x(), 10);  // the last frame is applied before stopping
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("Hold");
    // Three clip lengths: the value is held at the end, but unlike Once the clip still counts as
    // playing.
    Run(3);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_TRUE(anim->IsPlaying("Hold"));

    anim->Play("Spin");
    // 1.25 s wraps to 0.25 s, hence x 2.5. The tolerance is slightly more than one frame of
    // travel, 10 / 60 = 0.17.
    Run(1.25f);
    EXPECT_NEAR(x(), 2.5f, 0.2f);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
}

TEST_F(AnimationFixture, PlayAgainRestartsAndAnotherClipTakesOver) {
    anim->Play("Slide");
    Run(0.5f);
    anim->Play("Slide");
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_DOUBLE_EQ(anim->time(), 0);
    anim->Play("Spin");
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    EXPECT_EQ(anim->currentClipName(), "Spin");
    anim->Stop("Slide");  // not the current clip: ignored
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // Spin was stopped on its first frame, at x 0. Were it still running, half a second would
    // bring x to 5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0);  // a stopped clip no longer writes
}

TEST_F(AnimationFixture, UnknownClipIsRefusedWithAWarning) {
    log::Capture capture;
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(capture.Contains("Missing"));
}

TEST_F(AnimationFixture, PausedGameFreezesUnlessUnscaled) {
    anim->Play("Slide");
    Run(0.25f);
    const float before = x();
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), before);
    // With the time scale still 0, only unscaled time can move the clip: 0.25 s at 10 units per
    // second adds 2.5.
    anim->useUnscaledTime = true;
    Run(0.25f);
    EXPECT_NEAR(x(), before + 2.5f, 1e-3f);
}

TEST_F(AnimationFixture, DefaultClipPlaysWhenStartedAndWhenEnabledAgain) {
    GameObject* other = CreateObject("Pulse");
    auto* a = other->AddComponent<Animation>();
    a->clip = SlideX("Pulse", 1, 10);  // set after AddComponent, before the start pass
    engine.Tick(kFrame);
    EXPECT_TRUE(a->IsPlaying("Pulse"));
    Run(2);
    EXPECT_FALSE(a->isPlaying());
    // Switching the object back on plays the default clip at once; no tick is needed before the
    // check.
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("Pulse"));
}

TEST_F(AnimationFixture, CurvesReachChildrenByPathAndMissingTargetsAreReported) {
    GameObject* arm = CreateObject("Arm", &obj->transform());
    GameObject* hand = CreateObject("Hand", &arm->transform());
    // Paths are relative to the object that holds the Animation, so its own name is left out and
    // an empty path means that object.
    auto clip = SlideX("Wave", 1, 4, WrapMode::Once, "Arm/Hand");
    clip->SetCurve("Arm", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
    clip->SetCurve("Nobody", "localScale.y", AnimationCurve::Constant(9));
    clip->SetCurve("Arm", "noSuchProperty.x", AnimationCurve::Constant(9));
    anim->AddClip(clip);
    // Opened after AddClip, so both reports must come from Play, which is where the paths and
    // properties are looked up.
    log::Capture capture;
    anim->Play("Wave");
    EXPECT_TRUE(capture.Contains("Nobody"));
    EXPECT_TRUE(capture.Contains("noSuchProperty.x"));
    // Halfway through, the hand's x is 4 * 0.5 = 2 and the arm's scale is 1 + (3 - 1) * 0.5 = 2.
    anim->Step(0.5f);
    EXPECT_NEAR(hand->transform().localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(arm->transform().localScale().y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 0);
}

TEST_F(AnimationFixture, EulerChannelsAreWrittenTogether) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Tilt";
    clip->SetCurve("", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 30));
    clip->SetCurve("", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    anim->AddClip(clip);
    anim->Play("Tilt");
    anim->Step(1);
    // The y angle has no curve and stays 0. The rotations are compared by the angle between them,
    // since one rotation can be written in more than one way.
    const Quat expected = QuatFromEuler({30, 0, 90});
    EXPECT_LT(Angle(obj->transform().localRotation(), expected), 0.01f);
}

TEST_F(AnimationFixture, RegisteredPropertiesAreAnimatedAndDestroyedTargetsSkipped) {
    // Registered before Play, which resolves property names. Values travel through a float array,
    // and this property uses only its first element.
    AnimatedProperties::RegisterComponent<Gauge>(
        "Gauge.fill", {}, [](Gauge& g, float* v) { v[0] = g.fill; },
        [](Gauge& g, const float* v) { g.fill = v[0]; });
    GameObject* bar = CreateObject("Bar", &obj->transform());
    auto* gauge = bar->AddComponent<Gauge>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Fill";
    clip->wrapMode = WrapMode::Loop;
    clip->SetCurve("Bar", "Gauge.fill", AnimationCurve::Linear(0, 0, 1, 1));
    anim->AddClip(clip);
    anim->Play("Fill");
    anim->Step(0.75f);
    EXPECT_NEAR(gauge->fill, 0.75f, 1e-5f);
    Destroy(gauge);
    engine.Tick(kFrame);  // the component goes at the end of the frame
    anim->Step(0.1f);     // must not touch the freed component
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationFixture, ActiveChannelShowsAndHidesAChild) {
    GameObject* icon = CreateObject("Icon", &obj->transform());
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Blink";
    // Constant keys hold their value up to the next key: shown from 0 to 0.5 s, hidden from 0.5 s,
    // shown again at 1 s.
    AnimationCurve on;
    on.AddKey({0, 1, KeyInterpolation::Constant});
    on.AddKey({0.5f, 0, KeyInterpolation::Constant});
    on.AddKey({1, 1});
    clip->SetCurve("Icon", "active", on);
    anim->AddClip(clip);
    anim->Play("Blink");
    EXPECT_TRUE(icon->activeSelf());
    anim->Step(0.6f);
    EXPECT_FALSE(icon->activeSelf());
    // 0.6 + 0.4 reaches the last key, which switches the child on again.
    anim->Step(0.4f);
    EXPECT_TRUE(icon->activeSelf());
}

TEST_F(AnimationFixture, EventsFireOncePerPassIncludingLoops) {
    auto clip = SlideX("Beat", 1, 1, WrapMode::Loop);
    clip->events = {Event(0, "Begin"), Event(0.5f, "Half")};
    anim->AddClip(clip);
    std::vector<std::string> fired;
    anim->onEvent = [&](const AnimationEvent& e) { fired.push_back(e.function); };
    // Play fires the event at time 0 itself, before any step.
    anim->Play("Beat");
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin"}));
    anim->Step(0.4f);
    EXPECT_EQ(fired.size(), 1u);
    anim->Step(2.2f);  // 0.4 -> 2.6: Half, Begin, Half, Begin, Half
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin", "Half", "Begin", "Half", "Begin", "Half"}));
}

TEST(AnimationEvents, PingPongFiresOnTheWayBackInReverseOrder) {
    AnimationClip clip;
    // There are no curves here to take a length from, so it is given.
    clip.length = 1;
    clip.wrapMode = WrapMode::PingPong;
    clip.events = {Event(0.25f, "A"), Event(0.75f, "B")};
    std::string order;
    // Two lengths are one trip there and back: A at 0.25, B at 0.75, then B at 1.25 and A at 1.75.
    ClipBinding::FireEvents(clip, 0, 2, [&](const AnimationEvent& e) { order += e.function; });
    EXPECT_EQ(order, "ABBA");
    order.clear();
    clip.wrapMode = WrapMode::Once;
    // A Once clip does not repeat, so the long span beyond its end adds no further events.
    ClipBinding::FireEvents(clip, 0.25, 5, [&](const AnimationEvent& e) { order += e.function; });
    EXPECT_EQ(order, "B");  // an event exactly at the start of the step already fired
}

}  // namespace rg::test
