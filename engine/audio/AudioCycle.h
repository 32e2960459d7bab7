#pragma once
// Plays a list of clips one after another as one-shots on the object's
// AudioSource, one every `interval` seconds of game time, round and round:
// ambient effects in a scene, or a showcase of a sound set.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace rg {

class AudioClip;

class AudioCycle : public Component {
  public:
    // Authored fields.
    std::vector<std::shared_ptr<AudioClip>> clips;
    float startDelay = 1;
    float interval = 2;
    float volumeScale = 1;

    void OnEnable() override;
    void OnDisable() override;

    // The next clip of the list, on this object's AudioSource.
    void PlayNext();

  private:
    size_t next_ = 0;
};

}  // namespace rg
