#include "platform/core/Routine.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace ns {

WaitForSeconds::WaitForSeconds(float s) : seconds(s < 0.0f ? 0.0f : s) {
    if (!std::isfinite(s))
        throw std::invalid_argument("WaitForSeconds: seconds must be finite, got " + std::to_string(s));
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.parent) {
        // Hand the chain back to the routine that was awaiting this one; it carries on at once.
        p.root->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    c.root = parent.promise().root;
    c.root->leaf = child;
    return child; // the nested routine starts now, in the same frame
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::release() noexcept {
    return std::exchange(handle_, {});
}

} // namespace ns
