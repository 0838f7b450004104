// Work handed to the main loop from other threads (an SDK's callback, a download finishing). post() may be
// called from any thread; the engine runs what was posted at the start of its next frame, in posting order,
// on the main thread, so the work may touch the store, the UI and the scene like any component.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ns {

class MainLoopQueue {
public:
    void post(std::function<void()> work);
    // Runs everything posted so far (work posted while it runs waits for the next drain). Main thread only.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace ns
