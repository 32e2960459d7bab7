#pragma once
// Logging for engine and game: one line per call, through spdlog. Formats use
// fmt's syntax, which also reads positional "{0}" placeholders.
#include <spdlog/spdlog.h>

#include <functional>
#include <string>
#include <vector>

namespace rg::log {

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    spdlog::info(f, std::forward<A>(a)...);
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    spdlog::warn(f, std::forward<A>(a)...);
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    spdlog::error(f, std::forward<A>(a)...);
}

// A broken invariant (a programming error, not bad input): logs the line as
// an error and aborts.
[[noreturn]] void FlushAndAbort();
template <class... A>
[[noreturn]] void Fatal(fmt::format_string<A...> f, A&&... a) {
    spdlog::error(f, std::forward<A>(a)...);
    FlushAndAbort();
}

// Sends log output to stderr (the default) and optionally to a file too.
void Configure(const std::string& filePath = {});

// Records every line logged while it lives; tests use it to check the debug
// lines that the game promises.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const;
    bool Contains(std::string_view text) const;
    void Clear();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace rg::log
