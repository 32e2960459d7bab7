/*
 * Plays one controller state at a time on a game object: Update turns frame time into a Step,
 * which advances the state's clock, samples its clip and then looks for a transition. Playing,
 * stepping and setting parameters go through Prepare, which copies the controller's parameters,
 * makes room for one clip binding per state and enters a state if none is current. The const
 * queries skip Prepare, so they see only what an earlier call loaded. A state index is valid for
 * both controller->states and bindings_, so the two must keep the same length.
 */
#include "engine/render/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

bool Animator::Prepare() {
    if (!controller) return false;
    // The controller is compared by address, so a list edited in place is noticed only after
    // Rebind.
    if (loadedFor_ != controller.get()) {
        loadedFor_ = controller.get();
        params_.clear();
        for (const AnimatorParameter& p : controller->parameters) {
            params_.push_back({p.name, p.type, p.defaultFloat, false});
        }
        bindings_.assign(controller->states.size(), ClipBinding{});
        current_ = -1;
    }
    // Parameters are already loaded here, so they can be set even on a controller without states.
    if (controller->states.empty()) return false;
    if (current_ < 0) {
        int s =
            controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
        if (s < 0) {
            log::Warn("animator on \"{}\": no default state \"{}\"", gameObject().name(),
                      controller->defaultState);
            s = 0;
        }
        Enter(s, 0);
    }
    return true;
}

const AnimationClip* Animator::StateClip(int state) const {
    return controller->states[size_t(state)].clip.get();
}

float Animator::StateLength(int state) const {
    const AnimationClip* c = StateClip(state);
    const float len = c ? c->Length() : 0;
    // A state without a clip (or with an instant one) lasts a second, so exit
    // times still mean something.
    return len > 0 ? len : 1;
}

// A speed parameter that is not found counts as 1. State speed 2 with a parameter of 0.5 plays at
// 1, and a parameter of 0 holds the state still.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller->states[size_t(state)];
    float v = s.speed;
    if (!s.speedParameter.empty()) {
        const Param* p = FindParam(s.speedParameter);
        v *= p ? p->value : 1;
    }
    return v;
}

void Animator::Enter(int state, double clipTime) {
    current_ = state;
    time_ = std::max(0.0, clipTime);
    ClipBinding& b = bindings_[size_t(state)];
    const auto& clip = controller->states[size_t(state)].clip;
    // Re-entering a state keeps its binding, which saves the look-ups; after Rebind the bindings
    // are empty and each is made again on entry.
    if (b.clip() != clip.get()) b.Bind(clip, gameObject());
    // Events at exactly `from` are left out, so a start at 0 passes -1 to include those at time 0.
    // A start further in passes the same time twice and fires none.
    Apply(time_ > 0 ? time_ : -1);
}

void Animator::Apply(double from) {
    const AnimationClip* c = StateClip(current_);
    if (!c) return;
    // Sampling uses the time wrapped into the clip, while events need the unwrapped time to count
    // finished passes.
    bindings_[size_t(current_)].Apply(c->LocalTime(time_));
    ClipBinding::FireEvents(*c, from, time_, onEvent);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer > 0) {
        log::Warn("animator on \"{}\": only layer 0 exists (asked for {})", gameObject().name(),
                  layer);
        return;
    }
    if (!Prepare()) return;
    const int s = controller->FindState(state);
    if (s < 0) {
        log::Warn("animator on \"{}\": no state \"{}\"", gameObject().name(), state);
        return;
    }
    // Makes Update skip this frame, so the pose sampled here is not advanced again at once.
    playFrame_ = Time::frameCount();
    // NaN is treated like kKeepTime, since it would otherwise spread into time_.
    if (normalizedTime == kKeepTime || std::isnan(normalizedTime)) {
        if (s != current_) Enter(s, 0);
        return;
    }
    // For a state 2 seconds long, a normalized time of 0.5 starts at 1 second; Enter raises
    // negative times to 0.
    Enter(s, double(normalizedTime) * StateLength(s));
}

bool Animator::HasState(int layer, std::string_view state) const {
    return layer <= 0 && controller && controller->FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    AnimatorStateInfo info;
    if (layer > 0 || !Prepare()) return info;
    const AnimatorState& s = controller->states[size_t(current_)];
    info.name = s.name;
    info.length = StateLength(current_);
    info.normalizedTime = float(time_ / info.length);
    info.speed = StateSpeed(current_);
    info.loop = s.clip && s.clip->loops();
    return info;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const Param& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Loads the parameters first, so setters work before the first Update. A parameter of another type
// counts as missing. The pointer goes into params_ and is good only until that list is rebuilt.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type,
                                     const char* use) {
    Prepare();
    for (Param& p : params_) {
        if (p.name == name && p.type == type) return &p;
    }
    // Warn once per name: these calls often run every frame.
    if (warned_.insert(std::string(name)).second) {
        log::Warn("animator on \"{}\": {} \"{}\" is not a parameter of its controller",
                  gameObject().name(), use, name);
    }
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger")) p->set = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger")) p->set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Trigger && p->set;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "float")) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Float ? p->value : 0;
}

// Gives the index of the state to move to, or -1 if a condition fails or no state has the target's
// name. With exitTime 1, a normalized time of 0.98 stays and 1.0 leaves.
int Animator::TransitionTarget(const AnimatorTransition& t, float normalizedTime) const {
    if (t.trigger.empty() && !t.hasExitTime) return -1;
    if (!t.trigger.empty()) {
        const Param* p = FindParam(t.trigger);
        if (!p || p->type != AnimatorParameterType::Trigger || !p->set) return -1;
    }
    if (t.hasExitTime && normalizedTime < t.exitTime) return -1;
    return controller->FindState(t.to);
}

void Animator::Step(float seconds) {
    if (!Prepare()) return;
    const double from = time_;
    // A negative speed runs the state backwards and stops at its start.
    time_ = std::max(0.0, time_ + double(seconds) * StateSpeed(current_));
    if (time_ != from) Apply(from);

    // Read after Apply because an event handler may have called Play and changed the current state
    // and its time.
    const float normalized = float(time_ / StateLength(current_));
    auto take = [&](const AnimatorTransition& t, bool anyState) {
        if (anyState && t.trigger.empty()) return false;
        const int target = TransitionTarget(t, normalized);
        if (target < 0) return false;
        // Cleared before Enter, whose events may set the same trigger again; clearing it
        // afterwards would lose that. A transition with no valid target has returned above and
        // leaves its trigger set.
        if (!t.trigger.empty()) {
            for (Param& p : params_) {
                if (p.name == t.trigger) p.set = false;
            }
        }
        Enter(target, 0);
        return true;
    };
    for (const AnimatorTransition& t : controller->anyStateTransitions) {
        // At most one transition is taken per step, and the new state starts at 0 whatever time
        // was left over.
        if (take(t, true)) return;
    }
    const AnimatorState& s = controller->states[size_t(current_)];
    for (const AnimatorTransition& t : s.transitions) {
        if (take(t, false)) return;
    }
}

void Animator::Rebind() {
    loadedFor_ = nullptr;
    // Prepare refills params_ with the defaults, so the old values are set aside first and copied
    // back by name and type. The default state is entered in between, so its events at time 0
    // still see the defaults.
    std::vector<Param> keep = std::move(params_);
    Prepare();
    for (Param& p : params_) {
        for (const Param& k : keep) {
            if (k.name == p.name && k.type == p.type) p = k;
        }
    }
}

// With no current state, the next Prepare enters the default one; loadedFor_ is left alone, so
// parameters and bindings survive.
void Animator::OnDisable() { current_ = -1; }

void Animator::Update() {
    if (playFrame_ == Time::frameCount()) return;  // Play sampled this frame already
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0) return;  // paused: no time passes and no transition is taken
    Step(dt * speed);
}

}  // namespace rg
