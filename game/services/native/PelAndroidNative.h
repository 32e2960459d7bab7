#pragma once
// The Android side of the game's native calls, made through the Java
// bridge: open the store app on a page, check for an installed app, show a
// toast and share text (optionally with a picture) through the share sheet.
#include <memory>
#include <string>

#include "game/services/native/AndroidJava.h"
#include "game/services/native/SharePicture.h"

namespace rg::game {

class PelAndroidNative {
  public:
    // The class of the game's Android player, which holds the current activity.
    static constexpr const char* kPlayerClass = "org.rearguard.app.GamePlayer";

    static PelAndroidNative& Instance();
    // Forgets the instance (tests install a fresh bridge).
    static void ResetForTests();

    explicit PelAndroidNative(JavaBridge& bridge);

    void OpenAPPinMarket(const std::string& appid);
    bool JudgeHaveApp(const std::string& pageName);
    void MakeToast(const std::string& info);
    void NativeShare(const std::string& shareText, const SharePicture* shareTexture);

    AndroidJavaObject currentActivity;

  private:
    JavaBridge& bridge_;
};

}  // namespace rg::game
