/*
 * Keeps every logged event in a public list, in call order, for a test to read or clear directly.
 */
#pragma once
// Analytics backend for tests: records every event.
#include <optional>
#include <string>
#include <vector>

#include "game/services/analytics/AnalyticsService.h"

namespace rg::game {

class TestAnalytics : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::optional<std::string> parameter;  // none for events without one
        int64_t value = 0;
        // Lets a test compare events as a whole; a missing parameter is not equal to an empty
        // name.
        bool operator==(const Event&) const = default;
    };

    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}, 0}); }
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) override {
        events.push_back({std::string(name), std::string(parameterName), value});
    }

    // Not guarded by a lock, so log and read from one thread.
    std::vector<Event> events;
};

}  // namespace rg::game
