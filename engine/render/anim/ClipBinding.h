#pragma once
// A clip bound to the object tree that plays it: every curve resolved once to
// the accessor of its target property, so sampling each frame does no name
// look-ups. Curves whose object or property cannot be found are reported once
// (a warning naming the clip, path and property) and then ignored, as are
// targets destroyed later.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/anim/AnimatedProperties.h"
#include "engine/render/anim/AnimationClip.h"

namespace rg {

class ClipBinding {
  public:
    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
        Bind(std::move(clip), root);
    }

    void Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    // Writes every bound property's value at `localTime` seconds into the clip.
    void Apply(float localTime) const;
    const AnimationClip* clip() const { return clip_.get(); }
    int boundCurveCount() const;
    int unboundCurveCount() const { return unbound_; }

    // Calls `fire` for each event that playback passes when its time goes
    // from `from` (excluded) to `to` (included), in order, counting every
    // pass of a looping or ping-pong clip. from < 0 includes events at 0.
    static void FireEvents(const AnimationClip& clip, double from, double to,
                           const std::function<void(const AnimationEvent&)>& fire);

  private:
    struct Channel {
        int curve;    // index into the clip's curves
        int channel;  // index into the property's channels
    };
    struct Target {
        PropertyAccessor accessor;
        int channelCount = 1;
        std::vector<Channel> channels;
    };

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
    int unbound_ = 0;
};

}  // namespace rg
