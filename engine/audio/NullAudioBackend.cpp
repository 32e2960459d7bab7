/*
 * Simulates audio output against a clock: starting a sound stores the real time at which it would
 * end, and asking whether it plays compares that with the time last given to Advance. No clock is
 * read here, so unless Advance is called a one-shot with any length goes on playing. Accepted
 * requests also pass through Record, which keeps a bounded list of them and a play count per clip.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace rg {

// A count of zero or less still gives one channel.
NullAudioBackend::NullAudioBackend(int channels) : channels_(size_t(channels > 0 ? channels : 1)) {}

bool NullAudioBackend::SlotPlaying(const Slot& s) const {
    // The end is exclusive: a 2.5 s one-shot started at 10.0 has finished at 12.5, and one of zero
    // length never counts as playing.
    return s.active && (s.loop || now_.realTime < s.endReal);
}

void NullAudioBackend::Record(AudioRecord::Kind kind, const std::string& clip, int channel,
                              float volume, bool loop) {
    // Dropping the older half at once keeps the cost of a request constant.
    if (records_.size() >= 2 * kRecordsKept)
        records_.erase(records_.begin(), records_.end() - kRecordsKept);
    // With kRecordsKept at 4096, a list that reached 8192 was just cut to 4096, and this entry
    // makes 4097.
    records_.push_back(AudioRecord{kind, clip, channel, volume, loop, now_});
    if (kind != AudioRecord::Kind::PlayMusic && kind != AudioRecord::Kind::PlayChannel) return;
    // Tallies match by name, so two clips that share a name are counted together.
    auto it = std::find_if(tallies_.begin(), tallies_.end(),
                           [&](const Tally& t) { return t.clip == clip; });
    if (it == tallies_.end()) it = tallies_.insert(tallies_.end(), Tally{clip});
    ++it->plays;
    // The mark stays once set, even if the clip later plays on a channel.
    it->music |= kind == AudioRecord::Kind::PlayMusic;
}

// Only the history is cleared; sounds under way keep their slots and go on playing.
void NullAudioBackend::ClearRecords() {
    records_.clear();
    tallies_.clear();
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    music_ = Slot{clip.name(), now_.realTime + clip.length(), loop, true, volume};
    Record(AudioRecord::Kind::PlayMusic, clip.name(), -1, volume, loop);
}

void NullAudioBackend::StopMusic() {
    // The slot keeps its name and end time; clearing the flag alone silences it, even when it
    // loops.
    music_.active = false;
    Record(AudioRecord::Kind::StopMusic, {}, -1, 0, false);
}

void NullAudioBackend::SetMusicVolume(float volume) {
    music_.volume = volume;
    Record(AudioRecord::Kind::MusicVolume, {}, -1, volume, false);
}

bool NullAudioBackend::IsMusicPlaying() const { return SlotPlaying(music_); }

void NullAudioBackend::PlayChannel(int channel, const AudioClip& clip, bool loop, float volume) {
    // A request for a channel out of range is ignored and leaves no record.
    if (channel < 0 || channel >= channelCount()) return;
    channels_[size_t(channel)] =
        Slot{clip.name(), now_.realTime + clip.length(), loop, true, volume};
    Record(AudioRecord::Kind::PlayChannel, clip.name(), channel, volume, loop);
}

void NullAudioBackend::StopChannel(int channel) {
    if (channel < 0 || channel >= channelCount()) return;
    channels_[size_t(channel)].active = false;
    Record(AudioRecord::Kind::StopChannel, {}, channel, 0, false);
}

void NullAudioBackend::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= channelCount()) return;
    channels_[size_t(channel)].volume = volume;
    Record(AudioRecord::Kind::ChannelVolume, {}, channel, volume, false);
}

bool NullAudioBackend::IsChannelPlaying(int channel) const {
    if (channel < 0 || channel >= channelCount()) return false;
    return SlotPlaying(channels_[size_t(channel)]);
}

// Works from records_, so plays that were trimmed from it are absent here, though Summary still
// counts them.
std::vector<AudioRecord> NullAudioBackend::Plays() const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : records_) {
        if (r.kind == AudioRecord::Kind::PlayMusic || r.kind == AudioRecord::Kind::PlayChannel)
            out.push_back(r);
    }
    return out;
}

std::vector<std::string> NullAudioBackend::Sounding() const {
    std::vector<std::string> out;
    if (SlotPlaying(music_)) out.push_back(music_.clip);
    for (const Slot& s : channels_) {
        if (SlotPlaying(s)) out.push_back(s.clip);
    }
    return out;
}

std::string NullAudioBackend::Summary() const {
    std::string out;
    for (const Tally& t : tallies_) {
        if (!out.empty()) out += ", ";
        out += t.clip;
        if (t.music) out += " (music)";
        // The count adds music and channel plays, so a clip played once each way reads "name
        // (music) x2".
        if (t.plays > 1) out += " x" + std::to_string(t.plays);
    }
    return out;
}

}  // namespace rg
