#pragma once
// The Java bridge of desktop builds: it understands the Android calls the
// game makes and performs a desktop equivalent of each.
//   toast                      -> a transient on-screen message (DesktopToasts)
//   share (text)               -> the text copied to the clipboard, and a toast
//   share (picture)            -> as above; the picture is saved by the media store
//   store page / deep link     -> the system URL handler (http, https, market only)
//   installed-app check        -> no app is installed
//   media-store insert         -> a PNG in "<data>/Pictures"
//   vibrator                   -> a recorded haptic event (and an optional rumble)
// Calls without a desktop equivalent return null and are logged once.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/services/native/JavaBridge.h"
#include "game/services/native/UrlHandler.h"

namespace rg::game {

struct HapticEvent {
    int64_t milliseconds = 0;  // total vibrating time
    int strength = 255;        // 1..255; 255 when the interface has none
    bool pattern = false;
};

class DesktopJavaBridge : public JavaBridge {
  public:
    DesktopJavaBridge(std::filesystem::path dataDir, UrlHandler& urls);

    JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args) override;
    JavaRef FindClass(std::string_view className) override;
    JavaValue Call(JavaRef target, std::string_view method, const std::vector<JavaValue>& args,
                   JavaType returns) override;
    JavaValue CallStatic(JavaRef cls, std::string_view method, const std::vector<JavaValue>& args,
                         JavaType returns) override;
    JavaValue GetField(JavaRef target, std::string_view field, JavaType type) override;
    JavaValue GetStatic(JavaRef cls, std::string_view field, JavaType type) override;
    void RunOnUiThread(JavaRef activity, std::function<void()> callback) override;
    void Release(JavaRef ref) override;
    // Desktops take the newer vibration path, so strengths are recorded.
    std::string OperatingSystem() override { return "Desktop / API-26"; }

    // Where copied text goes; by default "<data>/clipboard.txt" (the window
    // backend installs the system clipboard).
    void SetClipboard(std::function<bool(const std::string&)> clipboard) {
        clipboard_ = std::move(clipboard);
    }
    // Called for every haptic event, e.g. to shake the camera a little.
    void SetRumble(std::function<void(const HapticEvent&)> rumble) { rumble_ = std::move(rumble); }

    const std::vector<HapticEvent>& haptics() const { return haptics_; }
    const std::vector<std::filesystem::path>& savedPictures() const { return pictures_; }

  private:
    struct Object {
        std::string kind;  // a class name, or "class:<name>" for class handles
        std::string text;  // action, uri text, toast text, chooser title
        std::string type;
        std::map<std::string, JavaValue> extras;
        std::vector<uint8_t> bytes;
        JavaRef inner;  // the intent of a chooser, the data of a view intent
        HapticEvent haptic;
    };

    static Object Of(std::string kind);
    JavaRef Make(Object object);
    Object* Find(JavaRef ref);
    JavaValue Unknown(const std::string& what);
    void StartActivity(JavaRef intentRef);
    void Share(const Object& intent);
    void Vibrate(const HapticEvent& event);
    std::string SavePicture(const Object& bitmap, const std::string& name);

    std::filesystem::path dataDir_;
    UrlHandler& urls_;
    std::deque<Object> objects_{Object{}};  // a deque: handles stay valid as it grows
    std::vector<int> freeIds_;              // released handles, given out again first
    std::function<bool(const std::string&)> clipboard_;
    std::function<void(const HapticEvent&)> rumble_;
    std::vector<HapticEvent> haptics_;
    std::vector<std::filesystem::path> pictures_;
    std::set<std::string> reported_;
};

}  // namespace rg::game
