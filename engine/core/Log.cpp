/*
 * Sets up the process-wide spdlog logger and lets a caller tap its lines. Configure replaces the
 * default logger with one that writes to stderr and, given a path, to a file. A Capture adds its
 * own sink to whichever logger is the default when it is built, so a Configure call during its
 * life leaves it hearing nothing from the new logger.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace rg::log {

namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string> lines;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is a view with a length, so the text is copied; it lacks the time and level
        // that the pattern adds.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

}  // namespace

void FlushAndAbort() {
    // abort() does not flush buffered output, so the last lines would be lost without this.
    spdlog::default_logger()->flush();
    std::abort();
}

void Configure(const std::string& filePath) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    if (!filePath.empty()) {
        // False appends to an existing file instead of truncating it.
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
    }
    auto logger = std::make_shared<spdlog::logger>("rearguard", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

struct Capture::Impl {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

Capture::Capture() : impl_(std::make_shared<Impl>()) {
    spdlog::default_logger()->sinks().push_back(impl_->sink);
}

Capture::~Capture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), impl_->sink), sinks.end());
}

const std::vector<std::string>& Capture::lines() const { return impl_->sink->lines; }

bool Capture::Contains(std::string_view text) const {
    return std::any_of(lines().begin(), lines().end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void Capture::Clear() { impl_->sink->lines.clear(); }

}  // namespace rg::log
