#pragma once
// Runs an AnimatorController on its object tree: one current state on layer
// 0 whose clip is sampled every frame, float parameters and triggers that the
// game sets, and the controller's transitions.
//
// Each frame (Update, game time or real time with useUnscaledTime) the state
// advances by deltaTime x animator speed x state speed x the state's speed
// parameter, is sampled, and then the first transition whose conditions hold
// is taken: a trigger that moves the state is used up, so it moves it once.
// A trigger that no transition uses stays set until ResetTrigger.
//
// The animator enters the default state when it first runs and again when
// it is enabled after being disabled; parameters keep their values.
// Play() switches at once and samples the new state in the same call.
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/anim/AnimatorController.h"
#include "engine/render/anim/ClipBinding.h"

namespace rg {

struct AnimatorStateInfo {
    std::string name;
    // State time over clip length: 0.5 halfway through the first pass; the
    // whole part counts finished passes (it passes 1 for clips that hold).
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    float speed = 1;   // state speed x its speed parameter
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
  public:
    // Play's default: a state that is already current keeps its time, any
    // other starts from its beginning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    void Play(std::string_view state, int layer = 0, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view state) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Advances the current state by `seconds` of animator time (before the
    // state's own speed), applies it and takes a transition if one is due.
    void Step(float seconds);
    // Re-resolves the clips' targets (after the object tree or the
    // controller changed) and re-enters the default state; parameters stay.
    void Rebind();

    void OnDisable() override;
    void Update() override;

    // Authored.
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool useUnscaledTime = false;

    // Receives the clips' events.
    std::function<void(const AnimationEvent&)> onEvent;

  private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float value = 0;
        bool set = false;
    };
    bool Prepare();  // parameters loaded, a state current; false without states
    void Enter(int state, double clipTime);
    void Apply(double from);
    float StateLength(int state) const;
    float StateSpeed(int state) const;
    const AnimationClip* StateClip(int state) const;
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* use);
    const Param* FindParam(std::string_view name) const;
    int TransitionTarget(const AnimatorTransition& t, float normalizedTime) const;

    const AnimatorController* loadedFor_ = nullptr;
    std::vector<Param> params_;
    std::vector<ClipBinding> bindings_;  // one per state, bound on entry
    int current_ = -1;
    double time_ = 0;  // seconds into the current state's clip, unwrapped
    int playFrame_ = -1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace rg
