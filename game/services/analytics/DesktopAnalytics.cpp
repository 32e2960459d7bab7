/*
 * Turns each event into one JSON object and appends it to a log file that stays open for the
 * object's lifetime. Both LogEvent forms build their line first and pass it to Append, where the
 * mutex keeps writes from different threads apart. If the file cannot be opened, the lines go to
 * the engine log instead.
 */
#include "game/services/analytics/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "engine/core/Log.h"

namespace rg::game {

namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form is needed because lines are built before the mutex is taken.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Append mode keeps the events of earlier runs. A failure to create the folder is not checked
    // separately, since it shows up here as a failed open.
    out_ = std::fopen(file_.string().c_str(), "ab");
    if (!out_) log::Warn("analytics: cannot open '{}'; events are only logged", file_.string());
}

DesktopAnalytics::~DesktopAnalytics() {
    if (out_) std::fclose(out_);
}

void DesktopAnalytics::LogEvent(std::string_view name) {
    nlohmann::json line = {
        {"time", UtcNow()}, {"event", std::string(name)}, {"params", nlohmann::json::object()}};
    Append(line.dump());
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                int64_t value) {
    // The inner double braces make an object with one key, such as {"count":1}, not an array.
    nlohmann::json line = {{"time", UtcNow()},
                           {"event", std::string(name)},
                           {"params", {{std::string(parameterName), value}}}};
    Append(line.dump());
}

void DesktopAnalytics::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!out_) {
        log::Info("analytics: {}", line);
        return;
    }
    // One write per line and a flush, so a crash loses at most the line in
    // progress and never leaves two events on one line.
    const std::string text = line + "\n";
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
        // Warns on the first failure only; later events still try to write.
        if (!warned_) log::Warn("analytics: writing '{}' failed", file_.string());
        warned_ = true;
    }
}

}  // namespace rg::game
