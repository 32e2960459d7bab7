/*
 * Plays haptic feedback by mapping a kind to a duration and amplitude, or to paired arrays of
 * timings and amplitudes, and sending those to the Android vibrator object through the bridge. The
 * state is static and filled by EnsureStarted, so the vibrating and cancelling calls run it before
 * they touch the vibrator. The API level then picks the path: up to 25 the numbers go straight to
 * "vibrate", above that an effect object is built first and held by KeepEffect until the next one
 * replaces it.
 */
#include "game/services/native/OrbVibrationManager.h"

#include "game/services/Services.h"
#include "game/services/native/ApiLevel.h"
#include "game/services/native/PelAndroidNative.h"

namespace rg::game {

void OrbVibrationManager::EnsureStarted() {
    if (started_) return;
    started_ = true;
    LightDuration = 20;
    MediumDuration = 40;
    HeavyDuration = 80;
    LightAmplitude = 40;
    MediumAmplitude = 120;
    HeavyAmplitude = 255;
    // -1 means not read yet. ResetForTests leaves the cached level alone; this line drops it at
    // the next start, so a newly installed bridge is asked for its own.
    _sdkVersion = -1;
    // Timings alternate between off and on in milliseconds, beginning with an off time of 0: buzz
    // 20, pause 20, buzz 80. The durations are copied here, so changing LightDuration later does
    // not alter the pattern.
    _successPattern = {0, LightDuration, LightDuration, HeavyDuration};
    // Entry i is the strength during timing i, so both arrays must keep the same length. The zeros
    // fall on the pauses.
    _successPatternAmplitude = {0, LightAmplitude, 0, HeavyAmplitude};
    _warningPattern = {0, HeavyDuration, LightDuration, MediumDuration};
    _warningPatternAmplitude = {0, HeavyAmplitude, 0, MediumAmplitude};
    // Paired with its amplitudes this plays 40 ms at 120 twice, 80 ms at 255, then 20 ms at 40,
    // with 20 ms pauses between.
    _failurePattern = {0,
                       MediumDuration,
                       LightDuration,
                       MediumDuration,
                       LightDuration,
                       HeavyDuration,
                       LightDuration,
                       LightDuration};
    _failurePatternAmplitude = {0, MediumAmplitude, 0, MediumAmplitude,
                                0, HeavyAmplitude,  0, LightAmplitude};
    // The vibrator service is asked for through the activity, so the activity has to be fetched
    // first.
    JavaBridge& bridge = Services::Bridge();
    CurrentActivity =
        AndroidJavaClass(bridge, PelAndroidNative::kPlayerClass).GetStaticObject("currentActivity");
    AndroidVibrator = CurrentActivity.CallObject("getSystemService", "vibrator");
    VibrationEffectClass.reset();
    VibrationEffect = {};
    iOSHapticsInitialized = false;
}

// Handle ids belong to the bridge that issued them, so they are cleared together with the flag,
// and the next EnsureStarted fetches new ones. The patterns keep their values until then.
void OrbVibrationManager::ResetForTests() {
    started_ = false;
    CurrentActivity = {};
    AndroidVibrator = {};
    VibrationEffectClass.reset();
    VibrationEffect = {};
}

bool OrbVibrationManager::Android() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

bool OrbVibrationManager::iOS() { return false; }

void OrbVibrationManager::Haptic(int type) {
    // Checked before the cast, so an out-of-range number such as 7 returns without even running
    // the start-up.
    if (type < 0 || type > 6) return;
    Haptic(static_cast<HapticTypes>(type));
}

void OrbVibrationManager::Haptic(HapticTypes type) {
    EnsureStarted();
    switch (type) {
        case HapticTypes::Selection:
        case HapticTypes::LightImpact:
            AndroidVibrate(LightDuration, LightAmplitude);
            break;
        case HapticTypes::MediumImpact:
            AndroidVibrate(MediumDuration, MediumAmplitude);
            break;
        case HapticTypes::HeavyImpact:
            AndroidVibrate(HeavyDuration, HeavyAmplitude);
            break;
        case HapticTypes::Success:
            // A repeat index of -1 plays the pattern once; an index of 0 or more would loop from
            // that entry until cancelled.
            AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
            break;
        case HapticTypes::Warning:
            AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
            break;
        case HapticTypes::Failure:
            AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
            break;
        default:
            break;
    }
}

void OrbVibrationManager::Vibrate() { AndroidVibrate(MediumDuration); }

void OrbVibrationManager::AndroidVibrate(int64_t milliseconds) {
    EnsureStarted();
    AndroidVibrator.Call("vibrate", milliseconds);
}

void OrbVibrationManager::AndroidVibrate(int64_t milliseconds, int amplitude) {
    EnsureStarted();
    // The older interface has no strength, so the amplitude is dropped and the three impacts
    // differ only in length: 20, 40 or 80 ms.
    if (AndroidSDKVersion() <= 25) {
        AndroidVibrate(milliseconds);
        return;
    }
    // Android has this class from API level 26 on, so it is looked up only past the check above,
    // then reused by all effect-building overloads.
    if (!VibrationEffectClass)
        VibrationEffectClass.emplace(Services::Bridge(), "android.os.VibrationEffect");
    KeepEffect(
        VibrationEffectClass->CallStaticObject("createOneShot", milliseconds, int32_t{amplitude}));
    AndroidVibrator.Call("vibrate", VibrationEffect);
}

void OrbVibrationManager::AndroidVibrate(const std::vector<int64_t>& pattern,
                                         const std::vector<int32_t>& amplitudes, int repeat) {
    EnsureStarted();
    if (AndroidSDKVersion() <= 25) {
        // The amplitudes are dropped here, but the alternating off and on times still carry the
        // rhythm.
        AndroidVibrator.Call("vibrate", pattern, int32_t{repeat});
        return;
    }
    if (!VibrationEffectClass)
        VibrationEffectClass.emplace(Services::Bridge(), "android.os.VibrationEffect");
    KeepEffect(VibrationEffectClass->CallStaticObject("createWaveform", pattern, amplitudes,
                                                      int32_t{repeat}));
    AndroidVibrator.Call("vibrate", VibrationEffect);
}

void OrbVibrationManager::AndroidVibrate(const std::vector<int64_t>& pattern, int repeat) {
    EnsureStarted();
    if (AndroidSDKVersion() <= 25) {
        AndroidVibrator.Call("vibrate", pattern, int32_t{repeat});
        return;
    }
    if (!VibrationEffectClass)
        VibrationEffectClass.emplace(Services::Bridge(), "android.os.VibrationEffect");
    KeepEffect(VibrationEffectClass->CallStaticObject("createWaveform", pattern, int32_t{repeat}));
    AndroidVibrator.Call("vibrate", VibrationEffect);
}

void OrbVibrationManager::AndroidCancelVibrations() {
    EnsureStarted();
    AndroidVibrator.Call("cancel");
}

// Runs after the new effect is created and before it is played. The release has to precede the
// assignment, which overwrites the stored handle to the old effect.
void OrbVibrationManager::KeepEffect(AndroidJavaObject effect) {
    // Every vibration makes an effect object: the one before is handed back,
    // or a long game would fill the bridge's table of handles.
    VibrationEffect.Release();
    VibrationEffect = effect;
}

int OrbVibrationManager::AndroidSDKVersion() {
    // The system text is read and parsed on the first request, and the stored level serves later
    // ones for as long as it is not -1.
    if (_sdkVersion == -1) _sdkVersion = ParseApiLevel(Services::Bridge().OperatingSystem());
    return _sdkVersion;
}

}  // namespace rg::game
