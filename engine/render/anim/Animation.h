#pragma once
// Plays named clips on its object tree, one at a time. Play(name) always
// starts the clip from its beginning, so every call replays it (a hit flash
// that is hit again flashes anew); playing a clip stops the one before.
//
// Clips advance in Update by game time (paused at time scale 0), or by real
// time when useUnscaledTime is set (menus and overlays shown while paused).
// Play samples the first frame at once, so the pose is right in the frame
// the call is made. The default clip plays automatically when the component
// starts and whenever it is enabled again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/anim/AnimationClip.h"
#include "engine/render/anim/ClipBinding.h"

namespace rg {

class Animation : public Component {
  public:
    // Adds a clip under `name` (default: the clip's own name).
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named clip from its start; false (with a warning) when this
    // component has no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    // Stops only when the named clip is the one playing.
    void Stop(std::string_view name);

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && currentName_ == name; }
    const std::string& currentClipName() const { return currentName_; }
    // Seconds since the current clip started, before wrapping.
    double time() const { return time_; }
    // Advances the current clip by `seconds` of its own time and applies it;
    // Update calls this with the frame's time times `speed`.
    void Step(float seconds);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Authored.
    std::shared_ptr<AnimationClip> clip;                // default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // by their names
    bool playAutomatically = true;
    bool useUnscaledTime = false;
    float speed = 1;

    // Receives the clips' events.
    std::function<void(const AnimationEvent&)> onEvent;

  private:
    struct Named {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    void Begin(std::shared_ptr<AnimationClip> c, std::string name);

    std::vector<Named> named_;
    std::shared_ptr<AnimationClip> current_;
    std::string currentName_;
    ClipBinding binding_;
    double time_ = 0;
    bool playing_ = false;
    bool started_ = false;
    int playFrame_ = -1;
    unsigned serial_ = 0;  // changes on every Play and Stop
};

}  // namespace rg
