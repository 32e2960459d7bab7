#pragma once
// The browser build's services: the desktop set, with addresses opened in a
// new tab, shared texts handed to the Web Share API (or the clipboard) and
// haptics sent to the phone's vibration motor.
#include <string>

#include "game/services/native/UrlHandler.h"

namespace rg::game {

class DesktopJavaBridge;

class BrowserUrlHandler : public UrlHandler {
  public:
    // Opens http, https and market addresses (the last as the store's page).
    bool OpenURL(const std::string& url) override;
};

// Points the bridge's clipboard and rumble at the browser.
void UseBrowserServices(DesktopJavaBridge& bridge);

}  // namespace rg::game
