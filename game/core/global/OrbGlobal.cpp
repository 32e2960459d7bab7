/*
 * Reports the screen shape and data folders, and hands the text of files to callbacks. The shape
 * is cached in screenWH, which FollowScreen measures again only when the screen's change count has
 * moved. Both ways of reading share ReadFile: StringFromStreaming runs the Fetch coroutine and
 * finishes on a later frame, while the two GetFileString methods go through PassFileText and
 * finish before they return.
 */
#include "game/core/global/OrbGlobal.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/DataDir.h"

namespace rg::game {

namespace {
std::string& WriteFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

OrbGlobal::OrbGlobal() {
    FollowScreen();
    originScreenSize = {Screen::width(), Screen::height()};
    // The packaged data of a desktop build is its first content folder.
    const auto roots = Resources::ContentRoots();
    if (!roots.empty()) m_sStreamingAssetsPath = std::filesystem::absolute(roots.front()).string();
}

void OrbGlobal::SetWriteFolder(std::string folder) { WriteFolder() = std::move(folder); }

std::string OrbGlobal::WritePath() const {
    return WriteFolder().empty() ? DefaultDataDir().string() : WriteFolder();
}

void OrbGlobal::FollowScreen() {
    const unsigned changes = Screen::changeCount();
    // A screenWH of 0 means no shape was taken yet, so the first call measures even if the change
    // count still equals the initial screenSeen_.
    if (screenWH > 0 && changes == screenSeen_) return;
    screenSeen_ = changes;
    const int w = Screen::width();
    const int h = Screen::height();
    screenWH = h > 0 ? float(w) / float(h) : designScreenWH;
}

void OrbGlobal::SetScreenResolution(int _width, int _heigh) { Screen::SetSize(_width, _heigh); }

void OrbGlobal::SetScreenResolutionScale(float scale) {
    // Scales the size taken at construction, not the current one, so repeated calls do not
    // compound: 1080 x 1920 at 0.5 gives 540 x 960 each time.
    SetScreenResolution(int(float(originScreenSize.first) * scale),
                        int(float(originScreenSize.second) * scale));
}

void OrbGlobal::StringFromStreaming(const std::string& _fileName, TextAction _action) {
    StartCoroutine(Fetch(_fileName, std::move(_action)));
}

// Both parameters are taken by value because the body resumes after the caller's statement has
// ended, when a reference could dangle.
Coroutine OrbGlobal::Fetch(std::string address, TextAction action) {
    co_await Wait::NextFrame();  // a request completes on a later frame
    std::string path = address;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    if (path.find("://") != std::string::npos) {
        log::Warn("request '{}': only local files can be fetched on this platform", address);
        co_return;
    }
    std::string text;
    if (!ReadFile(path, text, false)) {
        log::Warn("request '{}' failed", address);
        co_return;
    }
    if (action) action(text);
}

bool OrbGlobal::ReadFile(const std::string& path, std::string& text, bool asText) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, asText ? std::ios::in : std::ios::in | std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void OrbGlobal::GetFileString(const std::string& _path, const TextAction& _action) {
    PassFileText(_path, _action, false);
}

void OrbGlobal::GetFileStringForIos(const std::string& _path, const TextAction& _action) {
    PassFileText(_path, _action, true);
}

void OrbGlobal::PassFileText(const std::string& path, const TextAction& action, bool asText) {
    std::error_code ec;
    // A file that does not exist is passed over without a log line, unlike in Fetch.
    if (!std::filesystem::exists(path, ec)) return;
    std::string text;
    if (!ReadFile(path, text, asText)) {
        log::Warn("could not read file '{}'", path);
        return;
    }
    if (action) action(text);
}

}  // namespace rg::game
