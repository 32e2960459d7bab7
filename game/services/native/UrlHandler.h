#pragma once
// Opens a web address with the system's handler. The desktop handler only
// accepts http, https and market addresses and starts the opener with an
// argument vector (never through a shell), so an address cannot become a
// command.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::game {

class UrlHandler {
  public:
    virtual ~UrlHandler() = default;
    virtual bool OpenURL(const std::string& url) = 0;
};

// Whether `url` may be opened: scheme http, https or market, a non-empty
// rest, and no blanks or control characters anywhere.
bool IsOpenableUrl(std::string_view url);
// market://details?id=X has no handler on a desktop: it becomes the store's
// web page for the same app. Other addresses are returned unchanged.
std::string DesktopUrlFor(const std::string& url);

class DesktopUrlHandler : public UrlHandler {
  public:
    // Starts the program; returns false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

#ifndef __EMSCRIPTEN__
    DesktopUrlHandler();  // launches "xdg-open <url>" (or "open" on macOS)
#endif
    explicit DesktopUrlHandler(Launcher launcher) : launcher_(std::move(launcher)) {}
    bool OpenURL(const std::string& url) override;

  private:
    Launcher launcher_;
};

class TestUrlHandler : public UrlHandler {
  public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

#ifndef __EMSCRIPTEN__
// posix_spawnp with the given arguments; does not wait for the program.
bool SpawnDetached(const std::vector<std::string>& argv);
#endif

}  // namespace rg::game
