/*
 * Serves the deployment strings from one static record that is filled on first use. Each getter
 * goes through Get(), which calls Reload() if nothing is loaded yet. The getters return references
 * into that record, so a later Reload() or Forget() changes the text behind them.
 */
#include "game/core/config/OrbConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace rg::game {

namespace {

struct Values {
    // Marks that a read was attempted, not that it succeeded.
    bool loaded = false;
    std::string appId, storePage, shareText, admobAppId, admobReward;
};

Values& State() {
    static Values v;
    return v;
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        log::Error("configuration '{}': '{}' is missing or not a string", file, key);
        return {};
    }
    return it->get<std::string>();
}

// "...{0}..." with the application id in place of {0}.
std::string FillId(std::string format, const std::string& id) {
    // Replaces only the first marker: "item={0}" with id "42" gives "item=42". A format without a
    // marker is returned unchanged.
    if (const size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, id);
    return format;
}

const Values& Get() {
    if (!State().loaded) OrbConfig::Reload();
    return State();
}

}  // namespace

void OrbConfig::Reload() {
    Values v;
    // Set before the file is looked for, so a missing file is logged once and not again by each
    // getter.
    v.loaded = true;
    std::string error;
    const auto file = Resources::FindFile(kResourcePath, {".json"}, &error);
    if (file.empty()) {
        log::Error("configuration '{}' not found: {}", kResourcePath, error);
    } else {
        std::ifstream in(file);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            log::Error("configuration '{}' is not a JSON object", file.string());
        } else {
            v.appId = Text(j, "AppID", file.string());
            // Needs appId from the line above, because the id is put into the link here.
            v.storePage = FillId(Text(j, "StorePageFormat", file.string()), v.appId);
            v.admobAppId = Text(j, "AdmobAppID", file.string());
            v.admobReward = Text(j, "AdmobReward", file.string());
        }
    }
    v.shareText = v.storePage +
                  " \nIt's a fun racing and shooting game. \n Download it and have fun together!";
    State() = std::move(v);
}

// A default record has loaded as false, which makes the next getter read the file again.
void OrbConfig::Forget() { State() = {}; }

const std::string& OrbConfig::AppID() { return Get().appId; }
const std::string& OrbConfig::ShareText() { return Get().shareText; }
const std::string& OrbConfig::AdmobAppID() { return Get().admobAppId; }
const std::string& OrbConfig::AdmobReward() { return Get().admobReward; }
const std::string& OrbConfig::StorePageUrl() { return Get().storePage; }

}  // namespace rg::game
