/*
 * Decides which backend output each sound gets and tracks what is sounding: one looping music
 * voice and an array of effect channels, indexed by the backend's channel number. Play and Render
 * first sync the backend's clock and then clear voices it reports as finished, so a slot still
 * filled counts as busy. Callers hold a voice id, not a channel, and an id whose sound was
 * replaced or cleared matches nothing. The system can move from the null backend to the mixer
 * while running, taking looping voices along.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace rg {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend)
                       : std::make_unique<NullAudioBackend>(kDefaultChannels)) {
    isNull_ = dynamic_cast<NullAudioBackend*>(backend_.get()) != nullptr;
    channels_.resize(size_t(std::max(1, backend_->channelCount())));
}

std::unique_ptr<AudioSystem> AudioSystem::Create(Backend choice, int channels) {
    auto system = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(channels));
    if (choice == Backend::Null) {
        log::Info("audio: null backend (no sound output)");
    } else {
        system->OpenDevice(choice);
    }
    return system;
}

bool AudioSystem::OpenDevice(Backend choice) {
    // Returns whether a real device is in use: a system that already has one keeps it and answers
    // true, even when asked for Null.
    if (!isNull_ || choice == Backend::Null) return !isNull_;
    std::string error;
    auto mixer = MixerAudioBackend::Open(backend_->channelCount(), error);
    if (!mixer) {
        // Failing to get an explicitly requested mixer is worth a warning; for any other choice
        // the fallback is an ordinary outcome.
        if (choice == Backend::Mixer) {
            log::Warn("audio: no audio device ({}); using the null backend", error);
        } else {
            log::Info("audio: no audio device ({}); using the null backend", error);
        }
        return false;
    }
    log::Info("audio: {} channels on the SDL mixer", mixer->channelCount());
    UseBackend(std::move(mixer));
    return true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> next) {
    // Brought up to date against the old backend first, so that sounds already over there are not
    // started again on the new one.
    Sync();
    Reap();
    backend_ = std::move(next);
    isNull_ = dynamic_cast<NullAudioBackend*>(backend_.get()) != nullptr;
    Sync();
    known_.clear();  // the new backend has cached nothing
    // Looping voices start again from the beginning, as the backend interface takes no position,
    // but they keep their ids, so their sources can still stop them. One-shots are dropped below.
    if (music_) {
        Track(music_->clip);
        backend_->PlayMusic(*music_->clip, true, music_->volume);
    }
    // With fewer channels than before, the voices past the new end are dropped here.
    channels_.resize(size_t(std::max(1, backend_->channelCount())));
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        auto& voice = channels_[ch];
        if (!voice) continue;
        if (!voice->loop) {
            voice.reset();
            continue;
        }
        Track(voice->clip);
        backend_->PlayChannel(int(ch), *voice->clip, true, voice->volume);
    }
}

AudioSystem::~AudioSystem() {
    // engine_ is used here and again by StopAll through Now(), so an attached engine has to
    // outlive this system.
    if (engine_) engine_->RemoveSystem(this);
    StopAll();
    // Headless runs show what would have been heard.
    if (NullAudioBackend* record = nullBackend()) {
        const std::string played = record->Summary();
        if (!played.empty()) log::Info("audio: played {}", played);
    }
}

void AudioSystem::Attach(Engine& engine) {
    if (engine_ == &engine) return;
    if (engine_) engine_->RemoveSystem(this);
    engine_ = &engine;
    engine.AddSystem(this);
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

NullAudioBackend* AudioSystem::nullBackend() {
    return isNull_ ? static_cast<NullAudioBackend*>(backend_.get()) : nullptr;
}

// Prefers the attached engine, then the current one; with neither, times and frame are 0.
AudioTime AudioSystem::Now() const {
    const Engine* engine = engine_ ? engine_ : Engine::TryCurrent();
    if (!engine) return {};
    Engine& e = const_cast<Engine&>(*engine);
    return AudioTime{e.time().time, e.time().unscaledTime, e.time().frameCount};
}

void AudioSystem::Sync() const { backend_->Advance(Now()); }

// Call after Sync: a backend that keeps its own clock needs the present time to tell which sounds
// have ended.
void AudioSystem::Reap() {
    if (music_ && !backend_->IsMusicPlaying()) music_.reset();
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] && !backend_->IsChannelPlaying(int(ch))) channels_[ch].reset();
    }
}

// known_ refers to clips weakly, by address, so tracking a clip does not keep it alive.
void AudioSystem::Track(const std::shared_ptr<AudioClip>& clip) {
    auto [it, inserted] = known_.try_emplace(clip.get(), clip);
    if (!inserted && it->second.expired()) {
        // A new clip at the address of a released one: the backend's cache
        // entry belongs to the old clip.
        backend_->ForgetClip(clip.get());
        it->second = clip;
    }
}

// Lets the backend drop its cache for released clips. Track handles an address that is reused
// before this sweep gets to it.
void AudioSystem::PruneClips() {
    for (auto it = known_.begin(); it != known_.end();) {
        if (it->second.expired()) {
            backend_->ForgetClip(it->first);
            it = known_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns a channel, possibly a busy one that Play then stops, or -1. Needs Reap beforehand, or
// finished sounds would count as copies and take up channels.
int AudioSystem::PickChannel(const VoiceRequest& request) {
    // 1. Cap copies of one clip: replace the oldest copy.
    int sameCount = 0, oldestSame = -1;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        const auto& v = channels_[ch];
        if (!v || v->clip != request.clip) continue;
        ++sameCount;
        if (oldestSame < 0 || v->order < channels_[size_t(oldestSame)]->order) oldestSame = int(ch);
    }
    // Comes before the search for a free channel and ignores priority, so the cap holds even when
    // channels are idle.
    if (sameCount >= kMaxVoicesPerClip) return oldestSame;
    // 2. A free channel.
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (!channels_[ch]) return int(ch);
    }
    // 3. Steal from something that matters no more than this sound.
    int victim = -1;
    // One-shots go before loops, then the higher priority number, then the older voice. For a
    // request of priority 128, a one-shot at 128 is taken before a loop at 200, while a one-shot
    // at 100 is passed over because it matters more.
    auto worse = [](const Voice& a, const Voice& b) {  // is a the better victim?
        if (a.loop != b.loop) return !a.loop;
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.order < b.order;
    };
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        // Every slot is filled at this point, since step 2 would have returned an empty one.
        const Voice& v = *channels_[ch];
        if (v.priority < request.priority) continue;
        if (victim < 0 || worse(v, *channels_[size_t(victim)])) victim = int(ch);
    }
    return victim;  // 4. -1: dropped
}

VoiceId AudioSystem::Play(const VoiceRequest& request) {
    // Asking for samples() makes a clip that waits for first use decode now; one that fails to
    // decode has none and is refused here.
    if (!request.clip || request.clip->samples() == 0) return 0;
    Sync();
    Reap();
    Track(request.clip);
    const float volume = std::clamp(request.volume, 0.0f, 1.0f);
    Voice voice{nextId_++, request.clip, request.priority, request.loop, volume, nextOrder_++};

    // A second looping music request, or a music clip that plays once, falls through to an effect
    // channel and competes there like any other sound.
    if (request.music && request.loop && !music_) {
        backend_->PlayMusic(*request.clip, true, volume);
        music_ = std::move(voice);
        return music_->id;
    }
    const int ch = PickChannel(request);
    if (ch < 0) {
        ++dropped_;
        return 0;
    }
    // After Reap a filled slot is still sounding, so it is cut off here, and the old voice's id
    // stops matching.
    if (channels_[size_t(ch)]) backend_->StopChannel(ch);
    backend_->PlayChannel(ch, *request.clip, request.loop, volume);
    channels_[size_t(ch)] = std::move(voice);
    return channels_[size_t(ch)]->id;
}

void AudioSystem::Stop(VoiceId id) {
    if (id == 0) return;
    Sync();
    if (music_ && music_->id == id) {
        backend_->StopMusic();
        music_.reset();
        return;
    }
    // A voice whose channel was taken over is found nowhere, so a late Stop from its source cannot
    // cut off the newer sound.
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] && channels_[ch]->id == id) {
            backend_->StopChannel(int(ch));
            channels_[ch].reset();
            return;
        }
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    if (id == 0) return false;
    Sync();
    // Asks the backend, because a voice may have ended since the last Reap and still be listed.
    if (music_ && music_->id == id) return backend_->IsMusicPlaying();
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] && channels_[ch]->id == id) return backend_->IsChannelPlaying(int(ch));
    }
    return false;
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    if (id == 0) return;
    Sync();
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (music_ && music_->id == id) {
        backend_->SetMusicVolume(volume);
        // Kept in the voice as well, since UseBackend starts looping voices again with this
        // volume.
        music_->volume = volume;
        return;
    }
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] && channels_[ch]->id == id) {
            backend_->SetChannelVolume(int(ch), volume);
            channels_[ch]->volume = volume;
            return;
        }
    }
}

void AudioSystem::StopAll() {
    Sync();
    if (music_) backend_->StopMusic();
    music_.reset();
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch]) backend_->StopChannel(int(ch));
        channels_[ch].reset();
    }
}

// Counts without reaping, so finished voices still listed are left out; the music stream is not
// included.
int AudioSystem::busyChannels() const {
    Sync();
    int n = 0;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] && backend_->IsChannelPlaying(int(ch))) ++n;
    }
    return n;
}

void AudioSystem::Render() {
    Sync();
    // Reaping here releases the clips of finished voices even when no further sound is played,
    // which lets the sweep below find them expired.
    Reap();
    // Clips are released rarely (scene changes); a sweep a second is plenty.
    if (Now().frame % 60 == 0) PruneClips();
}

}  // namespace rg
