/*
 * Turns locale text into a language value and holds the choice for the whole process. Current
 * prefers the override and otherwise runs Detect once, keeping its answer for the rest of the run.
 * Detect hands the first usable environment value to FromCode, which reduces it to a language and
 * a region before looking it up.
 */
#include "game/core/text/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace rg::game {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// static objects are initialised. Setting, clearing and reading the override share it through the
// reference.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> value;
    return value;
}

struct IsoEntry {
    const char* iso;
    SystemLanguage language;
};
// Several codes may lead to one language, as "no", "nb" and "nn" do. Chinese has no row because it
// needs the region as well, so FromCode settles "zh" before it walks this table.
constexpr IsoEntry kIso[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

SystemLanguage DeviceLanguage::Current() {
    if (Override()) return *Override();
    // Clearing an override returns to this stored value without reading the environment again.
    static const SystemLanguage detected = Detect();
    return detected;
}

void DeviceLanguage::SetOverride(SystemLanguage language) { Override() = language; }
void DeviceLanguage::ClearOverride() { Override().reset(); }

// Either mark may be absent; find then gives npos, the largest size, so the smaller of the two
// results is the first mark present or keeps the whole code. "zh_Hant_TW" ends up as language "zh"
// and region "hant_tw".
SystemLanguage DeviceLanguage::FromCode(std::string_view code) {
    // Drop the encoding and modifier: "en_US.UTF-8@euro" -> "en_US".
    code = code.substr(0, std::min(code.find('.'), code.find('@')));
    const std::string c = Lower(code);
    if (c == "c" || c == "posix") return SystemLanguage::English;
    const std::string lang = c.substr(0, c.find_first_of("_-"));
    // The size test covers a code without a separator, such as "de": substr from one past its end
    // would throw.
    const std::string region = lang.size() < c.size() ? c.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        // The script is matched as a prefix, so "hant" and "hant_hk" both count as Traditional.
        // Everything else, including a bare "zh" or "hans_tw", becomes Simplified.
        if (region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0) {
            return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& e : kIso) {
        if (lang == e.iso) return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage::Detect() {
    // LANGUAGE may list several ("de:en"); the first one counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        v = v.substr(0, v.find(':'));
        // A value such as ":en" is empty before its colon, so the next variable is tried. A code
        // that is present but not recognised ends the search with Unknown.
        if (!v.empty()) return FromCode(v);
    }
    return SystemLanguage::English;
}

bool DeviceLanguage::IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

}  // namespace rg::game
