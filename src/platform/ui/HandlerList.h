// A list of callbacks for a UI event (a button's click, a slider's value change). invoke() walks a copy,
// so a handler may add or remove handlers, or destroy the element, while the list is being run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ns {

template <class... Args> class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for removeListener. An empty function is ignored (id 0).
    std::uint64_t addListener(Handler handler) {
        if (!handler) return 0;
        entries_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void removeListener(std::uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            e.handler(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

} // namespace ns
