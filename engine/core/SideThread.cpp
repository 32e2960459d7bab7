/*
 * Runs one piece of work on a kept thread while the caller does another. Run and Loop hand over
 * through work_ and done_ under the mutex, and one condition variable wakes both sides.
 */
#include "engine/core/SideThread.h"

#include <system_error>

namespace rg {

SideThread::~SideThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideThread::Run(const std::function<void()>& work, const std::function<void()>& meanwhile) {
#ifndef __EMSCRIPTEN__
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            // No thread to be had: one after the other, as without threads.
        }
    }
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            work_ = &work;
            done_ = false;
        }
        changed_.notify_all();
        meanwhile();
        std::unique_lock lock(mutex_);
        // work_ points at the caller's function, so Run must not return before the thread has
        // finished with it.
        changed_.wait(lock, [this] { return done_; });
        work_ = nullptr;
        return;
    }
#endif
    meanwhile();
    work();
}

void SideThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Testing done_ stops the same work from running twice before Run clears work_.
        changed_.wait(lock, [this] { return stop_ || (work_ && !done_); });
        if (stop_) return;
        const std::function<void()>& work = *work_;
        // Unlocked while working, so Run can take the mutex and wait.
        lock.unlock();
        work();
        lock.lock();
        done_ = true;
        changed_.notify_all();
    }
}

}  // namespace rg
