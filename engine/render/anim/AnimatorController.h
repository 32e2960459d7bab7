#pragma once
// The state machine an Animator runs, shared by every animator that uses it
// (one per gun model, say). Layer 0 only: a list of named states, each with
// a clip and a playback speed, and transitions between them.
//
// A transition leaves its state when its conditions hold: its trigger is set
// (the trigger is then used up) and/or, with hasExitTime, the state's
// normalized time has reached exitTime. With neither, it is never taken.
// Transitions from "any state" are checked first and may only use triggers.
// Moves are instant (no cross-fade).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/anim/AnimationClip.h"

namespace rg {

struct AnimatorTransition {
    std::string to;
    std::string trigger;  // empty: no trigger needed
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state that shows nothing
    float speed = 1;
    std::string speedParameter;  // float parameter multiplying speed; empty: none
    std::vector<AnimatorTransition> transitions;
};

enum class AnimatorParameterType { Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
};

class AnimatorController {
  public:
    int FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<AnimatorParameter> parameters;
};

}  // namespace rg
