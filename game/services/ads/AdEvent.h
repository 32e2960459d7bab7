#pragma once
// The events of the advertising service: a list of (sender, arguments)
// handlers. Backends may raise them from any thread; the list is guarded and
// the handlers are called outside the lock.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace rg::game {

struct AdEventArgs {
    virtual ~AdEventArgs() = default;
    virtual std::string ToString() const { return "EventArgs"; }
};

struct AdFailedToLoadEventArgs : AdEventArgs {
    std::string Message;
    std::string ToString() const override { return Message; }
};

// The reward of a watched video: what the service says was earned.
struct Reward : AdEventArgs {
    std::string Type;
    double Amount = 0;
    std::string ToString() const override { return Type; }
};

template <class Args>
class AdEvent {
  public:
    using Handler = std::function<void(const void* sender, const Args& args)>;

    // Returns a token for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Invoke(const void* sender, const Args& args) const {
        std::vector<std::pair<int, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const auto& h : copy) h.second(sender, args);
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace rg::game
