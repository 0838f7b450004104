#include "platform/core/NamedStatics.h"

#include <utility>

namespace ns {

namespace {

struct Entry {
    const char* owner;
    NamedStatics::Reset reset;
};

// Filled during static initialisation only, then read: built on first use so the order in which the
// registering files initialise does not matter.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

bool NamedStatics::add(const char* owner, Reset reset) {
    entries().push_back({owner, reset});
    return true;
}

void NamedStatics::resetAll() {
    for (const Entry& e : entries())
        e.reset();
}

std::vector<std::string> NamedStatics::owners() {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        out.emplace_back(e.owner);
    return out;
}

} // namespace ns
