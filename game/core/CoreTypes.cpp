/*
 * Describes the shared gun and text data to the type registry, so that content can refer to types,
 * fields and enum values by name. RegisterGameCoreTypes is the entry point and calls
 * RegisterLanguages for the long language list. Three kinds of entry are made: enums map names to
 * values, while records and components map names to member pointers. Enums and records are entered
 * ahead of the components of their group, gun data first and text data second. No state is kept
 * outside the registry.
 */
#include "game/core/CoreTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Font.h"
#include "game/core/guns/GunParameter.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/LocalText.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::game {

namespace {

// Works from a table instead of a chain of Value calls: the enum entry is created once, and each
// row then adds one name and value to it. An enumerator without a row has no name in the registry,
// so a new language needs a row here as well.
void RegisterLanguages(TypeRegistry& reg) {
    auto e = RegisterEnum<SystemLanguage>(reg, "SystemLanguage");
    // Built at compile time and kept in static storage, so the table is not rebuilt on a call, and
    // the names are string literals that live as long as the program.
    static constexpr std::pair<const char*, SystemLanguage> names[] = {
        {"Afrikaans", SystemLanguage::Afrikaans},
        {"Arabic", SystemLanguage::Arabic},
        {"Basque", SystemLanguage::Basque},
        {"Belarusian", SystemLanguage::Belarusian},
        {"Bulgarian", SystemLanguage::Bulgarian},
        {"Catalan", SystemLanguage::Catalan},
        {"Chinese", SystemLanguage::Chinese},
        {"Czech", SystemLanguage::Czech},
        {"Danish", SystemLanguage::Danish},
        {"Dutch", SystemLanguage::Dutch},
        {"English", SystemLanguage::English},
        {"Estonian", SystemLanguage::Estonian},
        {"Faroese", SystemLanguage::Faroese},
        {"Finnish", SystemLanguage::Finnish},
        {"French", SystemLanguage::French},
        {"German", SystemLanguage::German},
        {"Greek", SystemLanguage::Greek},
        {"Hebrew", SystemLanguage::Hebrew},
        {"Hungarian", SystemLanguage::Hungarian},
        {"Icelandic", SystemLanguage::Icelandic},
        {"Indonesian", SystemLanguage::Indonesian},
        {"Italian", SystemLanguage::Italian},
        {"Japanese", SystemLanguage::Japanese},
        {"Korean", SystemLanguage::Korean},
        {"Latvian", SystemLanguage::Latvian},
        {"Lithuanian", SystemLanguage::Lithuanian},
        {"Norwegian", SystemLanguage::Norwegian},
        {"Polish", SystemLanguage::Polish},
        {"Portuguese", SystemLanguage::Portuguese},
        {"Romanian", SystemLanguage::Romanian},
        {"Russian", SystemLanguage::Russian},
        {"SerboCroatian", SystemLanguage::SerboCroatian},
        {"Slovak", SystemLanguage::Slovak},
        {"Slovenian", SystemLanguage::Slovenian},
        {"Spanish", SystemLanguage::Spanish},
        {"Swedish", SystemLanguage::Swedish},
        {"Thai", SystemLanguage::Thai},
        {"Turkish", SystemLanguage::Turkish},
        {"Ukrainian", SystemLanguage::Ukrainian},
        {"Vietnamese", SystemLanguage::Vietnamese},
        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional},
        {"Unknown", SystemLanguage::Unknown},
    };
    // The rows are added in table order. Chinese, ChineseSimplified and ChineseTraditional are
    // three separate values, and Unknown is a named value like the others.
    for (const auto& [name, value] : names) e.Value(name, value);
}

}  // namespace

void RegisterGameCoreTypes(TypeRegistry& reg) {
    // The enum is nested in GunParameter in C++, but its registered name is the bare "UnlockType",
    // so another enum registered under that name would share its key.
    RegisterEnum<GunParameter::UnlockType>(reg, "UnlockType")
        .Value("LEVEL", GunParameter::UnlockType::LEVEL)
        .Value("COINS", GunParameter::UnlockType::COINS);
    // Registered as a record, not a component: a plain group of values with its own field names.
    RegisterRecord<GPara>(reg, "GPara")
        .Field("originValue", &GPara::originValue)
        .Field("lvValue", &GPara::lvValue)
        .Field("maxLv", &GPara::maxLv)
        .Field("originCoin", &GPara::originCoin)
        .Field("lvCoin", &GPara::lvCoin);
    // Keys repeat the member spelling exactly, including case: "DanJia" starts with a capital
    // while "huanDan" does not. Changing a key's case would make it a different name.
    RegisterComponent<GunParameter>(reg, "GunParameter")
        .Field("gunID", &GunParameter::gunID)
        .Field("gunName", &GunParameter::gunName)
        .Field("gunNameZh", &GunParameter::gunNameZh)
        .Field("unlockType", &GunParameter::unlockType)
        .Field("unlockLevel", &GunParameter::unlockLevel)
        .Field("unlockPrice", &GunParameter::unlockPrice)
        .Field("damage", &GunParameter::damage)
        .Field("huanDan", &GunParameter::huanDan)
        .Field("DanJia", &GunParameter::DanJia)
        .Field("shotTime", &GunParameter::shotTime)
        .Field("bulletLimit", &GunParameter::bulletLimit)
        .Field("bulletAdd", &GunParameter::bulletAdd)
        .Field("bulletPrice", &GunParameter::bulletPrice);

    // Runs before the text types below, so the language names are already in the registry when
    // LocalString and LocalText are added.
    RegisterLanguages(reg);
    RegisterRecord<LocalString>(reg, "LocalString")
        .Field("language", &LocalString::language)
        .Field("text", &LocalString::text)
        .Field("font", &LocalString::font);
    // Has no authored fields; registering the name alone makes the type known.
    RegisterComponent<ClearSceneData>(reg, "ClearSceneData");
    RegisterComponent<LocalText>(reg, "LocalText")
        .Field("updateOnStart", &LocalText::updateOnStart)
        .Field("defaultLanguage", &LocalText::defaultLanguage)
        .Field("localStrings", &LocalText::localStrings);
}

}  // namespace rg::game
