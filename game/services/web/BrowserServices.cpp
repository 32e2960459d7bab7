/*
 * Connects address opening, sharing and vibration to the browser page, with the same address check
 * and store rewriting as on the desktop.
 */
#include "game/services/web/BrowserServices.h"

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"
#include "game/services/native/DesktopJavaBridge.h"

namespace rg::game {

bool BrowserUrlHandler::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Warn("refusing to open '{}': only http, https and market addresses are opened", url);
        return false;
    }
    const std::string target = DesktopUrlFor(url);
    if (!web::OpenUrl(target)) {
        log::Warn("the browser did not open '{}'", target);
        return false;
    }
    log::Info("opened '{}'", target);
    return true;
}

void UseBrowserServices(DesktopJavaBridge& bridge) {
    bridge.SetClipboard([](const std::string& text) {
        // Starts as false so that the log line has a defined value even if ShareText leaves it
        // alone. Sharing and copying both count as success.
        bool copied = false;
        const bool done = web::ShareText(text, &copied);
        log::Info("share: {}", !done ? "refused" : copied ? "copied to the clipboard" : "shared");
        return done;
    });
    // Only the duration is passed on, as whole milliseconds.
    bridge.SetRumble([](const HapticEvent& event) { web::Vibrate(int(event.milliseconds)); });
}

}  // namespace rg::game
