/*
 * Reads the deployment values from JSON into one lazily filled slot. Current() fills the slot when
 * it is empty, Reload() replaces its contents and Forget() empties it, so a reference from
 * Current() must not be used after Forget().
 */
#include "game/core/config/DeploymentConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace rg::game {

namespace {
std::optional<DeploymentConfig>& Slot() {
    static std::optional<DeploymentConfig> config;
    return config;
}
}  // namespace

bool DeploymentConfig::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || json.is_discarded() || !json.is_object()) {
        log::Error("configuration '{}' cannot be read as a JSON object", file.string());
        return false;
    }
    bool complete = true;
    // A bad key clears the result but does not stop the reading, so one pass logs every faulty
    // key.
    auto read = [&](const char* key, std::string& field) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) {
            log::Error("configuration '{}': '{}' is missing or not a string", file.string(), key);
            complete = false;
            return;
        }
        field = it->get<std::string>();
    };
    read("StorePageFormat", storePageFormat);
    read("TestDeviceID", testDeviceId);
    read("Rank_Level", rankLevel);
    read("Rank_EarnCoin", rankEarnCoin);
    read("Rank_ConsumeCoin", rankConsumeCoin);
    return complete;
}

void DeploymentConfig::Reload() {
    DeploymentConfig config;
    std::string error;
    const auto file = Resources::FindFile(kResourcePath, {".json"}, &error);
    if (file.empty()) {
        log::Error("configuration '{}' not found: {}", kResourcePath, error);
    } else {
        config.LoadFile(file);
    }
    // Filled even when loading failed, so Current() can dereference the slot and does not retry on
    // each call.
    Slot() = std::move(config);
}

void DeploymentConfig::Forget() { Slot().reset(); }

const DeploymentConfig& DeploymentConfig::Current() {
    if (!Slot()) Reload();
    return *Slot();
}

}  // namespace rg::game
