/*
 * Keeps shared clips in a map sorted by name, filled one by one or from a resource folder.
 */
#include "engine/audio/AudioClipTable.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace rg {

size_t AudioClipTable::LoadFolder(const std::string& folder) {
    const auto clips = Resources::LoadAll<AudioClip>(folder);
    AddAll(clips);
    // Counts clips loaded, not entries gained: two clips named "Hit" in different subfolders
    // return 2 but share one entry, the later one.
    return clips.size();
}

void AudioClipTable::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    clips_[clip->name()] = std::move(clip);
}

void AudioClipTable::AddAll(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    for (const auto& c : clips) Add(c);
}

std::shared_ptr<AudioClip> AudioClipTable::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipTable::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace rg
