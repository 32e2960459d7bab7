#pragma once
// The analytics service as the game uses it: named events with no parameter
// or one named integer parameter, and three predefined events.
#include <cstdint>
#include <string_view>

namespace rg::game {

class AnalyticsService {
  public:
    static constexpr const char* EventAppOpen = "app_open";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";

    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) = 0;
};

}  // namespace rg::game
