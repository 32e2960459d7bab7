/*
 * Ties a clip's curves to properties in one object tree, writes their sampled values and works out
 * which events playback has passed. Bind groups the curves by object path and property, and Apply
 * then runs over those groups without look-ups. The groups store indices into the clip's curves,
 * so that list must not shrink or change order while bound. FireEvents uses no binding, only the
 * clip and two unwrapped times.
 */
#include "engine/render/anim/ClipBinding.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace rg {

void ClipBinding::Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    clip_ = std::move(clip);
    targets_.clear();
    unbound_ = 0;
    if (!clip_) return;
    // Curves of one property on one object share an accessor, so all its
    // channels are written together (an Euler rotation in one go).
    std::map<std::pair<std::string, const AnimatedProperty*>, size_t> byTarget;
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        const ClipCurve& c = clip_->curves[i];
        int channel = 0;
        const AnimatedProperty* prop = AnimatedProperties::Find(c.property, &channel);
        Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
        if (!prop || !t) {
            ++unbound_;
            log::Warn("animation clip \"{}\": {} \"{}\" on \"{}\" under \"{}\"", clip_->name,
                      prop ? "no object for" : "unknown property", c.property, c.path, root.name());
            continue;
        }
        auto key = std::make_pair(c.path, prop);
        auto it = byTarget.find(key);
        if (it == byTarget.end()) {
            PropertyAccessor acc = prop->resolve(t->gameObject());
            // Nothing is stored for a property that does not resolve, so each further curve on it
            // tries again, warns and is counted.
            if (!acc) {
                ++unbound_;
                log::Warn("animation clip \"{}\": \"{}\" has nothing to animate \"{}\"",
                          clip_->name, c.path.empty() ? root.name() : c.path, c.property);
                continue;
            }
            it = byTarget.emplace(key, targets_.size()).first;
            targets_.push_back({std::move(acc), prop->channelCount(), {}});
        }
        targets_[it->second].channels.push_back({int(i), channel});
    }
}

void ClipBinding::Apply(float localTime) const {
    if (!clip_) return;
    float values[16];
    for (const Target& t : targets_) {
        if (t.channelCount > 16) continue;
        // Reading first keeps channels that have no curve: a clip that drives only one channel
        // writes the others back unchanged.
        t.accessor.read(values);
        for (const Channel& c : t.channels) {
            values[c.channel] = clip_->curves[size_t(c.curve)].curve.Evaluate(localTime);
        }
        t.accessor.write(values);
    }
}

int ClipBinding::boundCurveCount() const {
    int n = 0;
    for (const Target& t : targets_) n += int(t.channels.size());
    return n;
}

void ClipBinding::FireEvents(const AnimationClip& clip, double from, double to,
                             const std::function<void(const AnimationEvent&)>& fire) {
    if (!fire || clip.events.empty() || to <= from) return;
    const double len = clip.Length();
    auto passes = [&](double at) { return at > from && at <= to; };
    // Without looping, event times compare directly with the unwrapped time. A length of 0 also
    // ends here, as it would make the period below 0 and divide by it.
    if (!clip.loops() || len <= 0) {
        for (const AnimationEvent& e : clip.events) {
            if (passes(e.time)) fire(e);
        }
        return;
    }
    // Walk the periods the interval touches; a ping-pong period holds the
    // forward pass and then the backward one (events in reverse order).
    const bool pingPong = clip.wrapMode == WrapMode::PingPong;
    const double period = pingPong ? 2 * len : len;
    // For a 2 second loop going from 1.5 to 4.5, periods 0 to 2 are walked; an event at 1 falls at
    // 1, 3 and 5, and only 3 is passed.
    const double first = std::floor(std::max(from, 0.0) / period);
    const double last = std::floor(to / period);
    for (double k = first; k <= last; ++k) {
        const double base = k * period;
        for (const AnimationEvent& e : clip.events) {
            if (passes(base + e.time)) fire(e);
        }
        // With a length of 2, an event at 0.5 comes at 0.5 going forward and at 3.5 coming back.
        if (pingPong) {
            for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
                // Both turning points belong to the forward pass.
                if (it->time > 0 && it->time < len && passes(base + 2 * len - it->time)) fire(*it);
            }
        }
    }
}

}  // namespace rg
