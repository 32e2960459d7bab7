/*
 * Forwards the game's requests to the shared PelAndroidNative, which is created on the first of
 * them. Rating is the exception: it fills the app id into the configured page format and opens the
 * result through the URL service.
 */
#include "game/services/native/PelNative.h"

#include "game/core/config/DeploymentConfig.h"
#include "game/services/Services.h"
#include "game/services/native/PelAndroidNative.h"

namespace rg::game {

void PelNative::NativeTip(const std::string&, const std::string& message, const std::string&) {
    PelAndroidNative::Instance().MakeToast(message);
}

void PelNative::NativeShare(const std::string& text, const SharePicture* texture) {
    PelAndroidNative::Instance().NativeShare(text, texture);
}

void PelNative::AppEvalution(const std::string& _appid) {
    std::string url = DeploymentConfig::Current().storePageFormat;
    // Replaces the first "{0}" only, 3 being the length of that placeholder. A format without one
    // is opened unchanged.
    if (const auto at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, _appid);
    Services::Urls().OpenURL(url);
}

void PelNative::OpenStore(const std::string& appID) {
    PelAndroidNative::Instance().OpenAPPinMarket(appID);
}

bool PelNative::IsAppInstalled(const std::string& appID) {
    return PelAndroidNative::Instance().JudgeHaveApp(appID);
}

}  // namespace rg::game
