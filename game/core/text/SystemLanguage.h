#pragma once
// The device's language in the platform's numbering of system languages
// (Chinese 6, English 10, Chinese Simplified 40, Chinese Traditional 41, ...).
// On desktop it comes from the locale environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG); `--lang CODE` overrides it.
#include <cstdint>
#include <string_view>

namespace rg::game {

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class DeviceLanguage {
  public:
    // The language in effect: the override if one was set, else the
    // detected one.
    static SystemLanguage Current();
    static void SetOverride(SystemLanguage language);
    static void ClearOverride();

    // "zh", "zh_TW", "zh-Hant", "en_US.UTF-8", "de" ... into a language;
    // "C" and "POSIX" read as English, anything unknown as Unknown.
    static SystemLanguage FromCode(std::string_view code);
    // From the locale environment; English when none is set.
    static SystemLanguage Detect();

    // Chinese, Chinese Simplified and Chinese Traditional.
    static bool IsChinese(SystemLanguage language);
};

}  // namespace rg::game
