#pragma once
// A thread kept for work done beside the calling thread's own, one piece at
// a time: Run(work, meanwhile) hands `work` to it, runs `meanwhile` on the
// calling thread and returns when both are done. The thread starts at the
// first Run and ends with the object. Where there are no threads (the
// browser build) `meanwhile` runs first, then `work`.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rg {

class SideThread {
  public:
    SideThread() = default;
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    void Run(const std::function<void()>& work, const std::function<void()>& meanwhile);

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* work_ = nullptr;  // handed over, until done
    bool done_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace rg
