#pragma once
// Writes every message posted on the bus as one JSON line:
//   {"frame": N, "time": game s, "realtime": s, "msg": "M_...", "payload": ...,
//    "listeners": live handlers called}
// Lines come in the order the messages were posted (a post made by a handler
// follows the post that caused it). The file is flushed at least once a
// second of wall-clock time and when the trace closes, so a run that is
// killed keeps what it had traced.
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/trace/PayloadJson.h"

namespace rg::game {

class MessageTrace : public PostObserver, public EngineSystem {
  public:
    MessageTrace() = default;
    ~MessageTrace() override;
    MessageTrace(const MessageTrace&) = delete;
    MessageTrace& operator=(const MessageTrace&) = delete;

    // Creates (truncates) the file and starts observing OrbEvents; with a
    // current engine it also joins its frame to flush in quiet stretches.
    // False, with a log line, when the file cannot be created.
    bool Open(const std::string& path);
    // Stops observing, writes what is left and closes the file.
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    // Flushes if a second has passed since the last flush.
    void Poll();
    void Render() override { Poll(); }
    void OnEngineDestroyed() override { engine_ = nullptr; }

    size_t BeginPost(std::string_view eventName, const std::any& data) override;
    void EndPost(size_t postId, int listeners) override;

  private:
    struct Pending {
        PayloadJson::Json line;
        bool done = false;
    };
    void WriteFinished();
    void Flush();

    std::FILE* file_ = nullptr;  // owned: opened by Open, closed by Close
    Engine* engine_ = nullptr;   // not owned: the engine whose frame we joined, left at Close
    std::deque<Pending> pending_;
    size_t firstPendingId_ = 0;  // post id of pending_.front()
    size_t nextId_ = 0;
    std::chrono::steady_clock::time_point lastFlush_{};
};

// The trace the command line asks for: nullptr when `path` is empty; an
// unopened trace (isOpen() false) when the file cannot be created.
std::unique_ptr<MessageTrace> OpenMessageTrace(const std::string& path);

}  // namespace rg::game
