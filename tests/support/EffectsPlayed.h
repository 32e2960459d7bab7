#pragma once
// The clips started on effect channels since the last call, read from the
// recording audio backend (music and stops left out); the record is emptied.
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace rg::test {

inline std::vector<std::string> TakeEffectsPlayed(NullAudioBackend& record) {
    std::vector<std::string> out;
    for (const AudioRecord& r : record.Plays()) {
        if (r.channel >= 0) out.push_back(r.clip);
    }
    record.ClearRecords();
    return out;
}

}  // namespace rg::test
