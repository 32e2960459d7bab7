#pragma once
// Haptic feedback of seven kinds, played through the Android vibrator
// service over the Java bridge. Devices at API level 25 or lower get the
// plain duration/pattern interface; newer ones one-shot and waveform
// effects with strengths. (Desktop builds run the same calls against the
// desktop bridge, which records them and can rumble the camera.)
#include <cstdint>
#include <optional>
#include <vector>

#include "game/services/native/AndroidJava.h"

namespace rg::game {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

class OrbVibrationManager {
  public:
    OrbVibrationManager() = delete;

    static inline int64_t LightDuration = 20;
    static inline int64_t MediumDuration = 40;
    static inline int64_t HeavyDuration = 80;
    static inline int LightAmplitude = 40;
    static inline int MediumAmplitude = 120;
    static inline int HeavyAmplitude = 255;
    static inline int _sdkVersion = -1;
    static inline std::vector<int64_t> _successPattern;
    static inline std::vector<int32_t> _successPatternAmplitude;
    static inline std::vector<int64_t> _warningPattern;
    static inline std::vector<int32_t> _warningPatternAmplitude;
    static inline std::vector<int64_t> _failurePattern;
    static inline std::vector<int32_t> _failurePatternAmplitude;
    static inline AndroidJavaObject CurrentActivity;
    static inline AndroidJavaObject AndroidVibrator;
    static inline std::optional<AndroidJavaClass> VibrationEffectClass;
    static inline AndroidJavaObject VibrationEffect;
    static inline int DefaultAmplitude = 0;
    static inline bool iOSHapticsInitialized = false;

    static bool Android();
    static bool iOS();

    static void Haptic(HapticTypes type);
    static void Haptic(int type);  // values outside 0..6 do nothing
    static void Vibrate();
    static void AndroidVibrate(int64_t milliseconds);
    static void AndroidVibrate(int64_t milliseconds, int amplitude);
    static void AndroidVibrate(const std::vector<int64_t>& pattern,
                               const std::vector<int32_t>& amplitudes, int repeat);
    static void AndroidVibrate(const std::vector<int64_t>& pattern, int repeat);
    static void AndroidCancelVibrations();
    static int AndroidSDKVersion();
    // The effect of the latest vibration, releasing the one before.
    static void KeepEffect(AndroidJavaObject effect);

    // The iOS entry points; they do nothing on these platforms.
    static void iOSInitializeHaptics() {}
    static void iOSReleaseHaptics() {}
    static void iOSTriggerHaptics(HapticTypes) {}
    static const char* iOSSDKVersion() { return nullptr; }
    static void SelectionHaptic() {}
    static void SuccessHaptic() {}
    static void WarningHaptic() {}
    static void FailureHaptic() {}
    static void LightImpactHaptic() {}
    static void MediumImpactHaptic() {}
    static void HeavyImpactHaptic() {}
    static void InstantiateFeedbackGenerators() {}
    static void ReleaseFeedbackGenerators() {}

    // Forgets the start-up, so the next call starts again (tests).
    static void ResetForTests();

  private:
    // The class's start-up, run before its first use.
    static void EnsureStarted();
    static inline bool started_ = false;
};

}  // namespace rg::game
