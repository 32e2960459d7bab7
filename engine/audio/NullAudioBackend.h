#pragma once
// The backend used when there is no audio device (CI, headless runs) and by
// tests: nothing is heard, but every request is recorded with the clip, the
// channel, the volume and the game and real time, and a sound counts as
// playing until its clip's length has passed in real time (or forever when
// looping), as it would on a device. Only the latest requests are kept, so a
// long headless run does not grow; the play counts of Summary() cover them all.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace rg {

struct AudioRecord {
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayChannel, StopChannel, ChannelVolume };
    Kind kind = Kind::PlayChannel;
    std::string clip;  // clip name (empty for stops and volume changes)
    int channel = -1;  // -1 for music
    float volume = 0;
    bool loop = false;
    AudioTime time;
};

class NullAudioBackend : public AudioBackend {
  public:
    explicit NullAudioBackend(int channels = 32);

    std::string name() const override { return "null"; }
    int channelCount() const override { return int(channels_.size()); }
    void Advance(const AudioTime& now) override { now_ = now; }

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

    void PlayChannel(int channel, const AudioClip& clip, bool loop, float volume) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) const override;

    // At least this many of the latest requests are kept in records().
    static constexpr size_t kRecordsKept = 4096;

    // What was asked of the backend, in order: everything since the start or
    // the last ClearRecords(), less the oldest once there are twice
    // kRecordsKept.
    const std::vector<AudioRecord>& records() const { return records_; }
    // Only the plays (music and channels), in order.
    std::vector<AudioRecord> Plays() const;
    // Names of the clips sounding right now: music first, then channels.
    std::vector<std::string> Sounding() const;
    void ClearRecords();
    // One line for logs: how often each clip was played since the start or
    // the last ClearRecords(), music marked ("BGM_1 (music), Effect_CarBoom
    // x3, E_Coins1"); empty when nothing played.
    std::string Summary() const;

  private:
    struct Slot {
        std::string clip;
        double endReal = 0;  // real time at which a non-looping sound ends
        bool loop = false;
        bool active = false;
        float volume = 0;
    };
    // How often one clip was played, in the order clips were first played.
    struct Tally {
        std::string clip;
        int plays = 0;
        bool music = false;
    };
    bool SlotPlaying(const Slot& s) const;
    void Record(AudioRecord::Kind kind, const std::string& clip, int channel, float volume,
                bool loop);

    AudioTime now_;
    Slot music_;
    std::vector<Slot> channels_;
    std::vector<AudioRecord> records_;
    std::vector<Tally> tallies_;
};

}  // namespace rg
