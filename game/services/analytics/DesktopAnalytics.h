#pragma once
// Analytics for desktop builds: every event is appended as one JSON line to
// a file in the data folder ("analytics.jsonl"):
//   {"time":"2025-01-31T10:15:00Z","event":"Click_Set","params":{"count":1}}
// Only the event, its parameter and the UTC time are written: no player,
// device or machine details.
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "game/services/analytics/AnalyticsService.h"

namespace rg::game {

class DesktopAnalytics : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalytics(std::filesystem::path file);
    ~DesktopAnalytics() override;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    void Append(const std::string& line);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;  // owned: the open log file, closed with us
    bool warned_ = false;
};

}  // namespace rg::game
