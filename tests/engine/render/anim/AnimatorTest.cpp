/*
 * Runs a small state machine through an Animator and checks the current state, its normalized time
 * and the x its clip writes. GunController builds the states and parameters, and the fixture
 * assigns them before the first tick, which enters Idle. Tests then set parameters or call Play
 * and advance with Tick or Step. Setting a trigger only records it; the transition is taken while
 * time advances, and taking it uses the trigger up. Play, in contrast, changes state and applies
 * the clip immediately.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/anim/Animator.h"
#include "tests/engine/render/anim/AnimTestUtil.h"

namespace rg::test {

namespace {

// A gun-like controller: "Idle" (default, looping), "GunShot" (0.5 s, back
// to Idle at its end), "GunHuanDan" (1 s, speed from "HuanSpeed", back to
// Idle), "Aim" reached from Idle by "Fire" and "Zoom" from Aim by "Fire"
// again, and "Shake" from any state by "ShakeTrigger".
AnimatorState MakeState(std::string name, std::shared_ptr<AnimationClip> clip) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// Each call builds a new controller, so a test can edit its own without affecting another.
std::shared_ptr<AnimatorController> GunController() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Idle";
    // HuanSpeed starts at 1, which plays the reload at its normal rate until a test changes it.
    c->parameters = {{"HuanSpeed", AnimatorParameterType::Float, 1},
                     {"Fire", AnimatorParameterType::Trigger},
                     {"ShakeTrigger", AnimatorParameterType::Trigger}};
    AnimatorState idle = MakeState("Idle", SlideX("Idle", 1, 1, WrapMode::Loop));
    idle.transitions = {{"Aim", "Fire"}};
    AnimatorState shot = MakeState("GunShot", SlideX("Shot", 0.5f, 5));
    // No trigger is named, so only the exit time of 1 matters: the state is left when normalized
    // time reaches 1, which is 0.5 s into this clip.
    shot.transitions = {{"Idle", "", true, 1}};
    AnimatorState reload = MakeState("GunHuanDan", SlideX("Reload", 1, 10));
    reload.speedParameter = "HuanSpeed";
    reload.transitions = {{"Idle", "", true, 1}};
    AnimatorState aim = MakeState("Aim", SlideX("Aim", 1, 1, WrapMode::Loop));
    aim.transitions = {{"Zoom", "Fire"}};
    AnimatorState zoom = MakeState("Zoom", SlideX("Zoom", 1, 1, WrapMode::Loop));
    AnimatorState shake = MakeState("Shake", SlideX("Shake", 0.25f, 1));
    shake.transitions = {{"Idle", "", true, 1}};
    // The states are copied in here, so they must be complete by now. Keep GunShot second: a test
    // below reaches it as states[1].
    c->states = {idle, shot, reload, aim, zoom, shake};
    c->anyStateTransitions = {{"Shake", "ShakeTrigger"}};
    return c;
}

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    GameObject* gun = CreateObject("Gun");
    Animator* animator = gun->AddComponent<Animator>();

    void SetUp() override {
        animator->controller = GunController();
        engine.Tick(kFrame);
    }
    std::string State() { return animator->GetCurrentStateInfo(0).name; }
    // Counted in clip lengths: 0.5 is halfway, and values above 1 are possible once a clip has run
    // past its end.
    float Normalized() { return animator->GetCurrentStateInfo(0).normalizedTime; }
    float x() const { return gun->transform().localPosition().x; }
};

}  // namespace

TEST_F(AnimatorFixture, StartsInTheDefaultState) {
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
    EXPECT_TRUE(animator->HasState(0, "GunShot"));
    EXPECT_FALSE(animator->HasState(0, "Nope"));
    // The controller has just one layer, number 0, so nothing is found in layer 1.
    EXPECT_FALSE(animator->HasState(1, "GunShot"));
}

TEST_F(AnimatorFixture, TriggerMovesTheStateOnce) {
    animator->SetTrigger("Fire");
    EXPECT_TRUE(animator->IsTriggerSet("Fire"));
    engine.Tick(kFrame);
    EXPECT_EQ(State(), "Aim");
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));  // used up
    // Aim also leaves on "Fire", so a trigger that was not used up would carry it on to Zoom
    // during these frames.
    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
    EXPECT_EQ(State(), "Aim");  // Aim -> Zoom needs a second trigger
    animator->SetTrigger("Fire");
    engine.Tick(kFrame);
    EXPECT_EQ(State(), "Zoom");
}

TEST_F(AnimatorFixture, UnusedTriggerWaitsAndResetTriggerCancelsIt) {
    animator->Play("GunShot", 0, 0);
    animator->SetTrigger("Fire");  // GunShot has no "Fire" transition
    engine.Tick(kFrame);
    EXPECT_EQ(State(), "GunShot");
    EXPECT_TRUE(animator->IsTriggerSet("Fire"));
    animator->ResetTrigger("Fire");
    // 40 frames are about 0.67 s, more than the 0.5 s shot.
    for (int i = 0; i < 40; ++i) engine.Tick(kFrame);  // past the shot's end: back to Idle
    EXPECT_EQ(State(), "Idle");
    // Idle does react to "Fire", so a trigger still waiting would act in this frame.
    engine.Tick(kFrame);
    EXPECT_EQ(State(), "Idle");  // the reset trigger did not move Idle to Aim
}

TEST_F(AnimatorFixture, AnyStateTriggerInterruptsAndExitReturns) {
    animator->Play("GunHuanDan");
    animator->Step(0.3f);
    animator->SetTrigger("ShakeTrigger");
    // The reload has no transition for this trigger; the any-state list takes it out 0.3 s in.
    animator->Step(0.01f);
    EXPECT_EQ(State(), "Shake");
    // At most 0.21 s of the 0.25 s shake has passed, so it still runs.
    animator->Step(0.2f);
    EXPECT_EQ(State(), "Shake");
    // Now at least 0.26 s has passed. The exit leads to Idle, not back to the interrupted reload.
    animator->Step(0.06f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, SpeedParameterScalesProgress) {
    struct Case {
        float huanSpeed, seconds, expectedNormalized;
    };
    // A reload of 2 s is announced as HuanSpeed 0.5; 0.25 s is HuanSpeed 4.
    for (const Case k : {Case{1, 0.5f, 0.5f},
                         {2, 0.25f, 0.5f},
                         {0.5f, 1, 0.5f},
                         {4, 0.125f, 0.5f},
                         {0.5f, 1.9f, 0.95f}}) {
        animator->SetFloat("HuanSpeed", k.huanSpeed);
        // The explicit time 0 matters from the second case on: the state is already current, and
        // without a time Play would let it continue from where it was.
        animator->Play("GunHuanDan", 0, 0);
        animator->Step(k.seconds);
        EXPECT_EQ(State(), "GunHuanDan");
        EXPECT_NEAR(Normalized(), k.expectedNormalized, 1e-5f) << "HuanSpeed " << k.huanSpeed;
        EXPECT_NEAR(x(), 10 * k.expectedNormalized, 1e-4f);
        EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().speed, k.huanSpeed);
    }
    // The speed parameter only touches the state that names it.
    animator->SetFloat("HuanSpeed", 3);
    // 0.125 s of a 0.5 s clip is 0.25; if the speed of 3 applied here it would be 0.75.
    animator->Play("GunShot", 0, 0);
    animator->Step(0.125f);
    EXPECT_NEAR(Normalized(), 0.25f, 1e-5f);
}

TEST_F(AnimatorFixture, ReloadAtHalfSpeedLastsTwoSecondsOfGameTime) {
    animator->SetFloat("HuanSpeed", 1.0f / 2.0f);
    animator->Play("GunHuanDan", 0, 0);
    // 118 frames at half speed reach 118 / 60 * 0.5 = 0.98, just short of the exit; three more
    // make 1.008 and pass it.
    for (int i = 0; i < 118; ++i) engine.Tick(kFrame);
    EXPECT_EQ(State(), "GunHuanDan");
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, PlayAtANormalizedTimeSamplesThere) {
    animator->Play("GunHuanDan", 0, 0.5f);
    EXPECT_EQ(State(), "GunHuanDan");
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    EXPECT_FLOAT_EQ(x(), 5);  // applied by the call, before any frame
    engine.Tick(kFrame);      // a frame between calls advances from there
    EXPECT_NEAR(Normalized(), 0.5f + kFrame, 1e-5f);
}

TEST_F(AnimatorFixture, PlayingTheCurrentStateRestartsOnlyWhenATimeIsGiven) {
    animator->Play("GunShot", 0, 0);
    // Half of the 0.5 s clip, so normalized time is 0.5.
    animator->Step(0.25f);
    animator->Play("GunShot");  // already current: keeps its time
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5f);
    animator->Play("GunShot", 0, 0);  // from the beginning, as every shot does
    EXPECT_FLOAT_EQ(Normalized(), 0);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(AnimatorFixture, HoldingClipKeepsItsLastFrameWhileNormalizedTimeGrows) {
    auto c = GunController();
    c->states[1].transitions.clear();  // GunShot without exit
    // Replaces the controller that the start pass used; the Play below enters a state of the new
    // one.
    animator->controller = c;
    animator->Play("GunShot", 0, 0);
    // One second is two lengths of the 0.5 s clip. Without an exit the state stays current and its
    // time is not clamped, but the sampled x stays at the end value, 5.
    animator->Step(1.0f);
    EXPECT_NEAR(Normalized(), 2, 1e-5f);
    EXPECT_FLOAT_EQ(x(), 5);
}

TEST_F(AnimatorFixture, PausedGameFreezesTheAnimator) {
    animator->Play("GunHuanDan", 0, 0);
    Time::SetTimeScale(0);
    // Set while time stands still: the trigger is kept, not lost, and acts in the first frame that
    // advances.
    animator->SetTrigger("ShakeTrigger");
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_EQ(State(), "GunHuanDan");
    EXPECT_FLOAT_EQ(Normalized(), 0);
    animator->useUnscaledTime = true;
    engine.Tick(kFrame);
    EXPECT_EQ(State(), "Shake");
}

TEST_F(AnimatorFixture, UnknownNamesWarnOnceAndChangeNothing) {
    log::Capture capture;
    animator->SetFloat("Nope", 1);
    // The second use of the same unknown name must not log again; the count below checks this.
    animator->SetFloat("Nope", 2);
    animator->SetTrigger("HuanSpeed");  // a float, not a trigger
    animator->Play("NoState");
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("HuanSpeed"), 1);
    int nope = 0;
    // The quotes are part of the search, so only lines that quote exactly this name are counted.
    for (const std::string& l : capture.lines()) nope += l.find("\"Nope\"") != std::string::npos;
    EXPECT_EQ(nope, 1);
    EXPECT_TRUE(capture.Contains("NoState"));
}

TEST_F(AnimatorFixture, ReenablingReturnsToTheDefaultStateKeepingParameters) {
    // Differs from the starting value of 1, so a reset of the parameters would show.
    animator->SetFloat("HuanSpeed", 0.25f);
    animator->Play("GunHuanDan", 0, 0);
    gun->SetActive(false);
    // Idle is entered by the activation itself, without a tick.
    gun->SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("HuanSpeed"), 0.25f);
}

TEST(AnimatorWithoutController, CallsAreHarmless) {
    Engine engine;
    auto* a = CreateObject("Empty")->AddComponent<Animator>();
    a->Play("X", 0, 0);
    a->SetTrigger("T");
    engine.Tick(kFrame);
    // With no controller there is no state to describe, so the info comes back with an empty name.
    EXPECT_EQ(a->GetCurrentStateInfo().name, "");
}

}  // namespace rg::test
