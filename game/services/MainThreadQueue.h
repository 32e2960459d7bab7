#pragma once
// Hands work from any thread to the frame-loop thread. Outside services may
// report from their own threads; their reports are posted here and run when
// the owning service drains the queue in its per-frame update.
#include <functional>
#include <mutex>
#include <vector>

namespace rg::game {

class MainThreadQueue {
  public:
    // Any thread.
    void Post(std::function<void()> task);
    // Frame-loop thread. Runs the tasks posted before this call, in order;
    // tasks posted while draining wait for the next drain. Returns how many ran.
    int Drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace rg::game
