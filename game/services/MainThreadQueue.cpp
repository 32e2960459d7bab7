/*
 * Guards a task list with one mutex, held just long enough to add or take tasks.
 */
#include "game/services/MainThreadQueue.h"

namespace rg::game {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // The lock is released by now, so a task may call Post without deadlocking.
    for (auto& task : batch) task();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

}  // namespace rg::game
