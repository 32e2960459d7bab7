/*
 * Queues one JSON line per post and writes from the front of the queue once the post there has
 * ended. BeginPost captures the clock and payload at the moment of posting and hands out an id;
 * EndPost brings the listener count back under that id. A post made by a handler ends before the
 * one that caused it, so it waits in the queue behind it.
 */
#include "game/core/trace/MessageTrace.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg::game {

MessageTrace::~MessageTrace() { Close(); }

bool MessageTrace::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        log::Error("message trace: cannot create '{}'", path);
        return false;
    }
    lastFlush_ = std::chrono::steady_clock::now();
    OrbEvents::Instance().SetPostObserver(this);
    engine_ = Engine::TryCurrent();
    if (engine_) engine_->AddSystem(this);
    return true;
}

void MessageTrace::Close() {
    if (!file_) return;
    // Only this trace's own registration is removed; an observer installed since then stays in
    // place.
    if (OrbEvents::Instance().postObserver() == this)
        OrbEvents::Instance().SetPostObserver(nullptr);
    if (engine_) engine_->RemoveSystem(this);
    engine_ = nullptr;
    // Posts still running at close (none in a normal exit) are written with
    // the listeners counted so far.
    for (auto& p : pending_) p.done = true;
    WriteFinished();
    std::fclose(file_);
    file_ = nullptr;
}

size_t MessageTrace::BeginPost(std::string_view eventName, const std::any& data) {
    PayloadJson::Json line;
    if (Engine* e = Engine::TryCurrent()) {
        line["frame"] = e->time().frameCount;
        line["time"] = e->time().time;
        line["realtime"] = e->time().unscaledTime;
    } else {
        line["frame"] = 0;
        line["time"] = 0.0;
        line["realtime"] = 0.0;
    }
    line["msg"] = std::string(eventName);
    line["payload"] = PayloadJson::ToJson(data);
    line["listeners"] = 0;
    pending_.push_back({std::move(line), false});
    // Ids grow by one with each line queued, and firstPendingId_ by one with each line removed, so
    // an id's distance from firstPendingId_ is its index. With firstPendingId_ at 5, id 7 is
    // pending_[2].
    return nextId_++;
}

void MessageTrace::EndPost(size_t postId, int listeners) {
    // The first test must precede the subtraction, which would wrap for a smaller id. Such an id
    // belongs to a line already written, for example when Close ran inside a handler.
    if (postId < firstPendingId_ || postId - firstPendingId_ >= pending_.size()) return;
    Pending& p = pending_[postId - firstPendingId_];
    p.line["listeners"] = listeners;
    p.done = true;
    WriteFinished();
    Poll();
}

void MessageTrace::WriteFinished() {
    // If post 0 causes post 1, post 1 ends first but stays queued because the front is unfinished;
    // when post 0 ends, both are written, 0 before 1.
    while (!pending_.empty() && pending_.front().done) {
        if (file_) {
            const std::string text = pending_.front().line.dump() + "\n";
            std::fwrite(text.data(), 1, text.size(), file_);
        }
        pending_.pop_front();
        ++firstPendingId_;
    }
}

void MessageTrace::Poll() {
    if (!file_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= std::chrono::seconds(1)) Flush();
}

void MessageTrace::Flush() {
    std::fflush(file_);
    lastFlush_ = std::chrono::steady_clock::now();
}

std::unique_ptr<MessageTrace> OpenMessageTrace(const std::string& path) {
    if (path.empty()) return nullptr;
    auto trace = std::make_unique<MessageTrace>();
    trace->Open(path);
    return trace;
}

}  // namespace rg::game
