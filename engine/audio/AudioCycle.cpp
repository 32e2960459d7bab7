/*
 * Starts a repeating call when enabled and cancels it when disabled; the position in the list is
 * kept, so enabling again carries on with the next clip.
 */
#include "engine/audio/AudioCycle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace rg {

void AudioCycle::OnEnable() {
    if (clips.empty()) return;
    CallRepeating(&AudioCycle::PlayNext, std::max(0.0f, startDelay), std::max(0.05f, interval));
}

void AudioCycle::OnDisable() { CancelCall(&AudioCycle::PlayNext); }

void AudioCycle::PlayNext() {
    if (clips.empty()) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
    // The list is public and may have shrunk since the last call, hence the modulo on reading too.
    const auto& clip = clips[next_ % clips.size()];
    next_ = (next_ + 1) % clips.size();
    source->PlayOneShot(clip, volumeScale);
}

}  // namespace rg
