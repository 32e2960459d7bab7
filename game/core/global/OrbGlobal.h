#pragma once
// Global utilities of the game, as a persistent service: the Chinese-language
// test of localised texts and tutorials, the screen shape against the 9:16
// design, and paths and file reads for data packaged with the game.
//
// On desktop the packaged data is the content folder, and the "web-style
// request" of StringFromStreaming is a plain file read (a file:// address or
// a path) finished on the next frame.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Coroutine.h"
#include "game/core/events/OrbSingletonMono.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::game {

class OrbGlobal : public OrbSingletonMono<OrbGlobal> {
  public:
    using TextAction = std::function<void(const std::string&)>;

    OrbGlobal();

    bool IsChinese() const { return DeviceLanguage::IsChinese(DeviceLanguage::Current()); }
    bool IsMoblie() const { return isMobile; }
    // The folder where the player's files live (the --data-dir folder).
    std::string WritePath() const;

    float screenScale() const { return screenWH / designScreenWH; }
    // Both true when the screen is narrower than 9:16.
    bool isWidthScreen() const { return screenWH < designScreenWH; }
    bool isHeighScreen() const { return screenWH < designScreenWH; }
    void SetScreenResolution(int _width, int _heigh);
    // Brings `screenWH` up to date with the screen, which changes with a
    // resized window, fullscreen or a turned phone. The adapters of the
    // layout call it before they read the shape; Update calls it each frame.
    void FollowScreen();
    void Update() override { FollowScreen(); }
    void SetScreenResolutionScale(float scale);

    void UpdateLanguage() { languageStr = "_en"; }
    std::string GetMulLanguageJson(const std::string& fileName) const {
        return fileName + languageStr + ".json";
    }
    std::string GetABPath(const std::string& _file) const {
        return m_sStreamingAssetsPath + "/AssetBundle/" + _file + m_strABExtra;
    }

    // Fetches `_fileName` and calls `_action` with its text when the request
    // completes (on a later frame). A failed request logs a line with the
    // address and calls nothing.
    void StringFromStreaming(const std::string& _fileName, TextAction _action);
    // Reads the file at once if it exists and calls `_action` with its text;
    // a read failure logs a line with the path and calls nothing.
    void GetFileString(const std::string& _path, const TextAction& _action);
    void GetFileStringForIos(const std::string& _path, const TextAction& _action);

    // Where WritePath points; the app sets it from --data-dir at start-up.
    static void SetWriteFolder(std::string folder);

    std::string m_sStreamingAssetsPath;
    std::string m_strABExtra = "_android";
    std::string m_strPlatform = "Android";
    std::string m_strVersion;
    std::string languageStr;
    float screenWH = 0;
    float designScreenWH = 0.5625f;
    std::pair<int, int> originScreenSize{0, 0};
    bool isMobile = true;

  private:
    unsigned screenSeen_ = 0;  // Screen::changeCount() when screenWH was taken
    Coroutine Fetch(std::string address, TextAction action);
    static bool ReadFile(const std::string& path, std::string& text, bool asText);
    // The file reads of GetFileString and GetFileStringForIos: binary or text mode.
    static void PassFileText(const std::string& path, const TextAction& action, bool asText);
};

}  // namespace rg::game
