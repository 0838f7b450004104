// Operations a component class answers by name: one static table per class, next to the class.
//
//     class MoveTrain : public ns::Component {
//         NS_MESSAGES(MoveTrain, NS_MSG(FreezTrain), NS_MSG(unFreezTrain), NS_MSG(AccelHelper3D))
//     public:
//         void FreezTrain();
//         void unFreezTrain();
//         void AccelHelper3D(bool on);
//     };
//
// NS_MESSAGES(Class, entries...) declares, in the class (and leaves access public):
//   - staticMessageTable() / messageTable(): the table, built once on first use;
//   - clone(): a copy of the component made with its copy constructor (see Component::clone), or nullptr
//     when the class cannot be copied;
// so every component class uses it, with no entries if it answers no names: NS_MESSAGES(Speedometer) or
// NS_COMPONENT(Speedometer).
// A class derived from another component class chains its base's table with
// NS_MESSAGES_DERIVED(Class, Base, entries...): names it does not answer itself are looked up in the base.
//
// NS_MSG(fn) binds a member function taking no argument or one bool, int or float (any return type,
// discarded). For overloaded names, NS_MSG_ARG(fn, Type) picks the overload taking Type (void to pick none).
//
// A message carries no argument or one MessageArg. Delivery matches arity: a message without an argument
// runs the operations of that name that take none; a message with an argument runs those that take one,
// converting between bool, int and float.
#pragma once

#include "platform/core/Name.h"

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace ns {

class Component;

using MessageArg = std::variant<std::monostate, bool, int, float>;

enum class MessageArgKind { None, Bool, Int, Float };

struct MessageEntry {
    Name name;
    const char* text = "";
    MessageArgKind kind = MessageArgKind::None;
    void (*call)(Component&, const MessageArg&) = nullptr;
};

class MessageTable {
public:
    MessageTable(const char* className, std::initializer_list<MessageEntry> entries,
                 const MessageTable* base = nullptr);

    const char* className() const { return className_; }
    const MessageTable* base() const { return base_; }
    const std::vector<MessageEntry>& entries() const { return entries_; }

    // Runs on `target` every operation of that name matching the argument's arity; returns how many ran.
    // The class's own entries hide its base's entries of the same name.
    int dispatch(Component& target, Name name, const MessageArg& arg) const;
    // Whether some operation of that name takes this kind of argument (MessageArgKind::None: no argument).
    bool answers(Name name, bool withArgument = false) const;
    // The text of a name this table (or a base) answers, or nullptr.
    const char* textOf(Name name) const;

    // The table of a component class that answers no names.
    static const MessageTable& none();

private:
    const char* className_;
    std::vector<MessageEntry> entries_; // sorted by name
    const MessageTable* base_;
};

namespace detail {

template <class T> T messageArgAs(const MessageArg& arg) {
    return std::visit(
        [](auto v) -> T {
            if constexpr (std::is_same_v<decltype(v), std::monostate>)
                return T{};
            else
                return static_cast<T>(v);
        },
        arg);
}

template <class A> constexpr MessageArgKind messageArgKind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return MessageArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return MessageArgKind::Int;
    else {
        static_assert(std::is_same_v<D, float>, "a named operation takes no argument or one bool, int or float");
        return MessageArgKind::Float;
    }
}

template <auto Fn> struct MessageBinder;

template <class C, class R, R (C::*Fn)()> struct MessageBinder<Fn> {
    static constexpr MessageArgKind kind = MessageArgKind::None;
    static void call(Component& c, const MessageArg&) { (static_cast<C&>(c).*Fn)(); }
};

template <class C, class R, class A, R (C::*Fn)(A)> struct MessageBinder<Fn> {
    static constexpr MessageArgKind kind = messageArgKind<A>();
    static void call(Component& c, const MessageArg& arg) {
        (static_cast<C&>(c).*Fn)(messageArgAs<std::remove_cvref_t<A>>(arg));
    }
};

template <class C> std::unique_ptr<Component> cloneByCopy(const C& self) {
    if constexpr (std::is_copy_constructible_v<C>)
        return std::make_unique<C>(self);
    else
        return nullptr;
}

} // namespace detail

template <auto Fn> MessageEntry makeMessageEntry(const char* text) {
    return {Name(text), text, detail::MessageBinder<Fn>::kind, &detail::MessageBinder<Fn>::call};
}

} // namespace ns

#define NS_MESSAGES_IMPL(Class, BasePtr, ...)                                                                          \
public:                                                                                                                \
    using NsMessageSelf = Class;                                                                                       \
    static const ::ns::MessageTable& staticMessageTable() {                                                            \
        static const ::ns::MessageTable table(#Class, {__VA_ARGS__}, BasePtr);                                         \
        return table;                                                                                                  \
    }                                                                                                                  \
    const ::ns::MessageTable& messageTable() const override {                                                          \
        return staticMessageTable();                                                                                   \
    }                                                                                                                  \
    std::unique_ptr<::ns::Component> clone() const override {                                                          \
        return ::ns::detail::cloneByCopy<NsMessageSelf>(*this);                                                        \
    }

#define NS_MESSAGES(Class, ...) NS_MESSAGES_IMPL(Class, nullptr, __VA_ARGS__)
#define NS_MESSAGES_DERIVED(Class, Base, ...) NS_MESSAGES_IMPL(Class, &Base::staticMessageTable(), __VA_ARGS__)
#define NS_COMPONENT(Class) NS_MESSAGES_IMPL(Class, nullptr)
#define NS_MSG(fn) ::ns::makeMessageEntry<&NsMessageSelf::fn>(#fn)
#define NS_MSG_ARG(fn, Type) ::ns::makeMessageEntry<static_cast<void (NsMessageSelf::*)(Type)>(&NsMessageSelf::fn)>(#fn)
