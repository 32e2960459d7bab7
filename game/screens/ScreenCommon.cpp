/*
 * Reads boxed message values with a fallback, and forwards sounds and analytics events to their
 * services, dropping the call when the service has no instance.
 */
#include "game/screens/ScreenCommon.h"

#include "game/core/audio/OrbAudioManager.h"
#include "game/services/OrbAnalysis.h"

namespace rg::game::screens {

// The pointer form of any_cast yields null on a type mismatch instead of throwing, and it matches
// exact types: a boxed int 3 gives 3.0, a boxed long gives the fallback.
float AnyFloat(const std::any& data, float fallback) {
    if (auto* f = std::any_cast<float>(&data)) return *f;
    if (auto* d = std::any_cast<double>(&data)) return float(*d);
    if (auto* i = std::any_cast<int>(&data)) return float(*i);
    return fallback;
}

bool AnyBool(const std::any& data) {
    if (auto* b = std::any_cast<bool>(&data)) return *b;
    return false;
}

void PlayEffect(const char* clip, float volume) {
    if (auto* audio = OrbAudioManager::Instance()) audio->PlayEffect(clip, volume);
}

void EventCustom(const char* eventKey, const char* para, int num) {
    if (auto* analysis = OrbAnalysis::Instance()) analysis->EventCustom(eventKey, para, num);
}

void EventCustom(const char* eventKey) {
    if (auto* analysis = OrbAnalysis::Instance()) analysis->EventCustom(eventKey);
}

}  // namespace rg::game::screens
