/*
 * Plays one clip at a time on its object: Play finds a clip, Begin binds it and shows its start,
 * and Update moves it on through Step. Each step poses the object before firing events, so
 * handlers see the new pose. Handlers may play or stop clips themselves; serial_ rises in Begin
 * and Stop, which lets Step notice.
 */
#include "engine/render/anim/Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    for (Named& n : named_) {
        if (n.name == name) {
            n.clip = std::move(c);
            return;
        }
    }
    named_.push_back({std::move(name), std::move(c)});
}

// The first match wins: names given to AddClip, then the clips list, then the default clip.
std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const Named& n : named_) {
        if (n.name == name) return n.clip;
    }
    for (const auto& c : clips) {
        if (c && c->name == name) return c;
    }
    if (clip && clip->name == name) return clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    Begin(clip, clip->name);
    return true;
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<AnimationClip> c = GetClip(name);
    if (!c) {
        log::Warn("animation on \"{}\" has no clip \"{}\"", gameObject().name(), name);
        return false;
    }
    Begin(std::move(c), std::string(name));
    return true;
}

void Animation::Begin(std::shared_ptr<AnimationClip> c, std::string name) {
    if (binding_.clip() != c.get()) binding_.Bind(c, gameObject());
    current_ = std::move(c);
    currentName_ = std::move(name);
    time_ = 0;
    playing_ = true;
    // Update skips this frame, so the start pose is not advanced at once.
    playFrame_ = Time::frameCount();
    ++serial_;
    binding_.Apply(0);
    ClipBinding::FireEvents(*current_, -1, 0, onEvent);
}

// Leaves the object in its last pose; only the clock is reset.
void Animation::Stop() {
    playing_ = false;
    time_ = 0;
    ++serial_;
}

void Animation::Stop(std::string_view name) {
    if (playing_ && currentName_ == name) Stop();
}

void Animation::Step(float seconds) {
    if (!playing_ || !current_ || seconds <= 0) return;
    const std::shared_ptr<AnimationClip> c = current_;  // an event may play another clip
    const unsigned serial = serial_;
    const double from = time_;
    time_ += seconds;
    const float len = c->Length();
    // For a Once clip of length 2 at time 1.9, a step of 0.3 reaches 2.2 but poses at 2 and fires
    // events from 1.9 to 2.
    const bool finished = c->wrapMode == WrapMode::Once && time_ >= len;
    binding_.Apply(finished ? len : c->LocalTime(time_));
    ClipBinding::FireEvents(*c, from, finished ? double(len) : time_, onEvent);
    // If a handler started or stopped a clip, playing_ already holds the outcome and must not be
    // overwritten.
    if (finished && serial == serial_) playing_ = false;
}

void Animation::Start() {
    started_ = true;
    if (playAutomatically) Play();
}

void Animation::OnEnable() {
    // The first automatic play waits for Start, so fields set right after
    // AddComponent are seen.
    if (started_ && playAutomatically) Play();
}

void Animation::Update() {
    if (!playing_ || playFrame_ == Time::frameCount()) return;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * speed);
}

}  // namespace rg
