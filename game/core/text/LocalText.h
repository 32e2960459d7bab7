#pragma once
// A UI text's localised template: picks, for the device's language, one of
// the authored entries (text and font) and puts it on the Text widget of the
// same object; screens fill "{0}", "{1}", "{2}" with numbers via UpdateText.
//
// Entry choice, in authored order: a Chinese (6) entry is taken when the
// device is in any Chinese; any other entry when its language equals the
// device's exactly; an entry in defaultLanguage that is not taken becomes the
// fallback (the last such one). The first entry taken ends the walk. With
// neither, the widget keeps its authored text and font.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::ui {
class Font;
class Text;
}  // namespace rg::ui

namespace rg::game {

struct LocalString {
    SystemLanguage language = SystemLanguage::English;
    std::string text;                // may contain {0}, {1}, {2}
    std::shared_ptr<ui::Font> font;  // none: the widget keeps its font
};

class LocalText : public Component {
  public:
    void OnCreate() override;

    // Puts the chosen text on the widget with {0}, {1}, {2} replaced by the
    // arguments (numbers or strings).
    template <class... A>
    requires(sizeof...(A) >= 1 && sizeof...(A) <= 3) void UpdateText(const A&... args) {
        Fill({ToText(args)...});
    }

    // Walks the entries for `language` (the device's by default); public so
    // that the choice can be checked without a widget.
    const LocalString* ChooseEntry(SystemLanguage language) const;
    bool hasTarget() const { return hasTarget_; }

    // Authored.
    bool updateOnStart = true;
    SystemLanguage defaultLanguage = SystemLanguage::English;
    std::vector<LocalString> localStrings;

    // Run-time state.
    Ref<ui::Text> localText;
    std::string targetText;
    std::shared_ptr<ui::Font> targetFont;
    bool isInit = false;

  private:
    void Init();
    void Fill(const std::vector<std::string>& args);
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    // Numbers in their shortest round-trip form of their own type (0.3f -> "0.3").
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::string ToText(N n) { return fmt::format("{}", n); }

    bool hasTarget_ = false;
};

}  // namespace rg::game
