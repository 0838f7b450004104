/*
 * Finds the operations of a component class by hashed name along a chain of class tables, from the
 * class itself up through its bases. The constructor links a table into its base's chain and sorts
 * the entries; no method changes them afterwards. dispatch depends on that order for its binary
 * search. It and answers both stop at the first table that has the name, so they agree, while
 * remapRefs visits the whole chain.
 */
#include "platform/core/MessageTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace ns {

MessageTable::MessageTable(const char* className, std::initializer_list<MessageEntry> entries, const MessageTable* base,
                           HookMask hooks, std::vector<RefField> refFields)
    : className_(className), entries_(entries), base_(base), hooks_(hooks), refFields_(std::move(refFields)) {
    if (base) {
        depth_ = base->depth_ + 1;
        if (depth_ >= kMaxDepth)
            throw std::logic_error(std::string("component class ") + className + " derives from too many classes");
        // The base fills slots 0 to base->depth_, which is exactly depth_ pointers; isA reads them
        // by depth.
        std::copy(base->ancestors_, base->ancestors_ + depth_, ancestors_);
    }
    ancestors_[depth_] = this;
    // A stable sort keeps same-name entries in the order the class listed them, which is the order
    // dispatch runs them.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const MessageEntry& a, const MessageEntry& b) { return a.name < b.name; });
    // Two different texts with one hash would make one of them unreachable; say so instead of misrouting.
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].name == entries_[i - 1].name && std::string_view(entries_[i].text) != entries_[i - 1].text)
            throw std::logic_error(std::string("message names \"") + entries_[i].text + "\" and \"" +
                                   entries_[i - 1].text + "\" of " + className + " collide");
}

namespace {
// Compares only whether an argument is present, not its type, since the binder converts between
// bool, int and float.
bool accepts(const MessageEntry& e, const MessageArg& arg) {
    const bool hasArg = !std::holds_alternative<std::monostate>(arg);
    return (e.kind != MessageArgKind::None) == hasArg;
}
} // namespace

int MessageTable::dispatch(Component& target, Name name, const MessageArg& arg) const {
    for (const MessageTable* t = this; t; t = t->base_) {
        auto range = std::equal_range(t->entries_.begin(), t->entries_.end(), MessageEntry{name, "", {}, nullptr},
                                      [](const MessageEntry& a, const MessageEntry& b) { return a.name < b.name; });
        if (range.first == range.second) continue;
        int ran = 0;
        for (auto it = range.first; it != range.second; ++it)
            if (accepts(*it, arg)) {
                it->call(target, arg);
                ++ran;
            }
        // Returns even when ran is 0: a derived class listing only a no-argument form hides a
        // base's bool form of that name.
        return ran;
    }
    return 0;
}

bool MessageTable::answers(Name name, bool withArgument) const {
    // The int 0 stands for any argument, as accepts ignores the type.
    const MessageArg probe = withArgument ? MessageArg{0} : MessageArg{};
    for (const MessageTable* t = this; t; t = t->base_) {
        bool named = false;
        for (const auto& e : t->entries_)
            if (e.name == name) {
                named = true;
                if (accepts(e, probe)) return true;
            }
        if (named) return false;
    }
    return false;
}

const char* MessageTable::textOf(Name name) const {
    for (const MessageTable* t = this; t; t = t->base_)
        for (const auto& e : t->entries_)
            if (e.name == name) return e.text;
    return nullptr;
}

void MessageTable::remapRefs(Component& copy, const CloneMap& map) const {
    for (const MessageTable* t = this; t; t = t->base_)
        for (const RefField& f : t->refFields_)
            f.remap(copy, map);
}

const MessageTable& MessageTable::none() {
    static const MessageTable table("Component", {});
    return table;
}

} // namespace ns
