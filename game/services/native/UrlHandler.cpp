/*
 * Checks a web address, turns a store address into its web page and starts the system's opener on
 * it. OpenURL tests the address as given, before DesktopUrlFor rewrites it, and then calls the
 * launcher, which is SpawnDetached unless the constructor was given another. A true result means
 * that the opener started, not that a page appeared.
 */
#include "game/services/native/UrlHandler.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace rg::game {

bool IsOpenableUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // A web scheme needs the two slashes: "https:x" is refused, while "market:x" passes. The size
    // check above keeps substr within range.
    if ((scheme == "http" || scheme == "https") && url.substr(colon + 1, 2) != "//") return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string DesktopUrlFor(const std::string& url) {
    constexpr std::string_view kDetails = "market://details?id=";
    if (url.rfind(kDetails, 0) == 0) {
        return "https://play.google.com/store/apps/details?id=" + url.substr(kDetails.size());
    }
    return url;
}

#ifndef __EMSCRIPTEN__
// The browser build has no processes; it opens addresses through the page.
bool SpawnDetached(const std::vector<std::string>& argv) {
    // The pointers borrow argv's strings, so argv must outlive the spawn call. It must also hold
    // at least the program's name, because args[0] is what posix_spawnp looks up in PATH.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the address to the desktop and exits soon; a helper
    // thread reaps it so that it does not linger as a zombie (the process's
    // SIGCHLD handling stays untouched).
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

DesktopUrlHandler::DesktopUrlHandler()
    : launcher_([](const std::vector<std::string>& argv) { return SpawnDetached(argv); }) {}
#endif

bool DesktopUrlHandler::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Warn("refusing to open '{}': only http, https and market addresses are opened", url);
        return false;
    }
    const std::string target = DesktopUrlFor(url);
#ifdef __APPLE__
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
#endif
    if (!launcher_({opener, target})) {
        log::Warn("could not start {} for '{}'", opener, target);
        return false;
    }
    log::Info("opened '{}'", target);
    return true;
}

}  // namespace rg::game
