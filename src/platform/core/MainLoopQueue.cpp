/*
 * Queues posted work under a lock and runs it in posting order.
 */
#include "platform/core/MainLoopQueue.h"

namespace ns {

void MainLoopQueue::post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainLoopQueue::drain() {
    {
        const std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    // The lock is released by now, so work may call post(); that waits for the next drain.
    for (auto& work : running_)
        work();
    running_.clear();
}

bool MainLoopQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace ns
