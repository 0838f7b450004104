// The class table of a component class: the operations it answers by name, the hooks it has, and its
// place among the component classes (the table's address is the class id). One static table per class,
// next to the class.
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
// so every component class uses it, abstract ones included, with no entries if it answers no names:
// NS_MESSAGES(Speedometer) or NS_COMPONENT(Speedometer). addComponent and getComponent refuse, at compile
// time, a class without its own table.
//
// The table's base is the table of the nearest base class that has one (ns::Component's at the root), found
// by the macro itself; names a class does not answer are looked up in its bases. NS_MESSAGES_DERIVED(Class,
// Base, entries...) is the same and also checks that Base is that base.
//
// Hooks: the table records which lifecycle and physics hooks (Component's virtuals) the class or one of its
// bases overrides. The engine and the physics world call a hook only on components whose class has it.
//
// The table also lists the fields that refer to other objects, for Engine::instantiate: NS_REFS(Class,
// NS_REF(field)...) next to NS_MESSAGES (Ref.h has the field kinds it takes). Each class lists only its own
// fields; a base's are found through the base table.
//
// NS_MSG(fn) binds a member function taking no argument or one bool, int or float (any return type,
// discarded). For overloaded names, NS_MSG_ARG(fn, Type) picks the overload taking Type (void to pick none).
//
// A message carries no argument or one MessageArg. Delivery matches arity: a message without an argument
// runs the operations of that name that take none; a message with an argument runs those that take one,
// converting between bool, int and float.
#pragma once

#include "platform/core/Name.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace ns {

class CloneMap;
class Collider;
class Component;
struct Collision;

// The hooks a component class can have; a HookMask holds several.
enum class Hook : std::uint16_t {
    Awake = 1u << 0,
    OnEnable = 1u << 1,
    Start = 1u << 2,
    Update = 1u << 3,
    FixedUpdate = 1u << 4,
    LateUpdate = 1u << 5,
    OnDisable = 1u << 6,
    OnDestroy = 1u << 7,
    TriggerEnter = 1u << 8,
    TriggerStay = 1u << 9,
    TriggerExit = 1u << 10,
    CollisionEnter = 1u << 11,
};
using HookMask = std::uint16_t;
constexpr HookMask hookBit(Hook h) {
    return static_cast<HookMask>(h);
}
constexpr HookMask kPhysicsHooks = hookBit(Hook::TriggerEnter) | hookBit(Hook::TriggerStay) |
                                   hookBit(Hook::TriggerExit) | hookBit(Hook::CollisionEnter);

using MessageArg = std::variant<std::monostate, bool, int, float>;

enum class MessageArgKind { None, Bool, Int, Float };

struct MessageEntry {
    Name name;
    const char* text = "";
    MessageArgKind kind = MessageArgKind::None;
    void (*call)(Component&, const MessageArg&) = nullptr;
};

// A field that refers to other objects: re-points it into a copy with the cloned tree's old -> new map.
struct RefField {
    const char* name = "";
    void (*remap)(Component&, const CloneMap&) = nullptr;
};

class MessageTable {
public:
    MessageTable(const char* className, std::initializer_list<MessageEntry> entries, const MessageTable* base = nullptr,
                 HookMask hooks = 0, std::vector<RefField> refFields = {});

    const char* className() const { return className_; }
    const MessageTable* base() const { return base_; }
    // Tables from the root (ns::Component's) to this one; depth() is this table's index in that chain.
    std::size_t depth() const { return depth_; }
    // Whether this class is `other` or derives from it: one compare.
    bool isA(const MessageTable& other) const {
        return other.depth_ <= depth_ && (other.depth_ == depth_ ? &other == this : ancestors_[other.depth_] == &other);
    }
    HookMask hooks() const { return hooks_; }
    bool has(Hook h) const { return (hooks_ & hookBit(h)) != 0; }
    const std::vector<MessageEntry>& entries() const { return entries_; }
    // The class's own reference fields (NS_REFS); its bases' are in their tables.
    const std::vector<RefField>& refFields() const { return refFields_; }
    // Re-points every reference field of `copy` (a component of this class), bases included.
    void remapRefs(Component& copy, const CloneMap& map) const;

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
    static constexpr std::size_t kMaxDepth = 8;

    const char* className_;
    std::vector<MessageEntry> entries_; // sorted by name
    const MessageTable* base_;
    std::size_t depth_ = 0;
    const MessageTable* ancestors_[kMaxDepth] = {}; // ancestors_[depth_] is this
    HookMask hooks_ = 0;
    std::vector<RefField> refFields_;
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

// The fields a class lists with NS_REFS itself (not the ones a base listed).
template <class C> std::vector<RefField> ownRefFields() {
    if constexpr (requires { typename C::NsRefsSelf; }) {
        if constexpr (std::is_same_v<typename C::NsRefsSelf, C>) return C::nsRefFields();
    }
    return {};
}

template <class C> std::unique_ptr<Component> cloneByCopy(const C& self) {
    if constexpr (std::is_copy_constructible_v<C>)
        return std::make_unique<C>(self);
    else
        return nullptr;
}

// Which of Component's virtual hooks C (or a base of C) overrides: &C::hook names the nearest declaration,
// whose class is Component only when nobody overrode it.
template <class C> constexpr HookMask hooksOf() {
    HookMask m = 0;
    auto mark = [&m](bool overridden, Hook h) {
        if (overridden) m |= hookBit(h);
    };
    mark(!std::is_same_v<decltype(&C::awake), void (Component::*)()>, Hook::Awake);
    mark(!std::is_same_v<decltype(&C::onEnable), void (Component::*)()>, Hook::OnEnable);
    mark(!std::is_same_v<decltype(&C::start), void (Component::*)()>, Hook::Start);
    mark(!std::is_same_v<decltype(&C::update), void (Component::*)()>, Hook::Update);
    mark(!std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>, Hook::FixedUpdate);
    mark(!std::is_same_v<decltype(&C::lateUpdate), void (Component::*)()>, Hook::LateUpdate);
    mark(!std::is_same_v<decltype(&C::onDisable), void (Component::*)()>, Hook::OnDisable);
    mark(!std::is_same_v<decltype(&C::onDestroy), void (Component::*)()>, Hook::OnDestroy);
    mark(!std::is_same_v<decltype(&C::onTriggerEnter), void (Component::*)(Collider&)>, Hook::TriggerEnter);
    mark(!std::is_same_v<decltype(&C::onTriggerStay), void (Component::*)(Collider&)>, Hook::TriggerStay);
    mark(!std::is_same_v<decltype(&C::onTriggerExit), void (Component::*)(Collider&)>, Hook::TriggerExit);
    mark(!std::is_same_v<decltype(&C::onCollisionEnter), void (Component::*)(const Collision&)>, Hook::CollisionEnter);
    return m;
}

// A class with a table of its own (not only one inherited from a base).
template <class T>
concept HasOwnTable = requires {
    typename T::NsMessageSelf;
}
&&std::is_same_v<typename T::NsMessageSelf, T>;

} // namespace detail

template <auto Fn> MessageEntry makeMessageEntry(const char* text) {
    return {Name(text), text, detail::MessageBinder<Fn>::kind, &detail::MessageBinder<Fn>::call};
}

} // namespace ns

// NsMessageParent is looked up before NsMessageSelf is declared here, so it names the nearest base's class.
#define NS_MESSAGES_IMPL(Class, ...)                                                                                   \
public:                                                                                                                \
    using NsMessageParent = typename Class::NsMessageSelf;                                                             \
    using NsMessageSelf = Class;                                                                                       \
    static const ::ns::MessageTable& staticMessageTable() {                                                            \
        static const ::ns::MessageTable table(#Class, {__VA_ARGS__}, &NsMessageParent::staticMessageTable(),           \
                                              ::ns::detail::hooksOf<Class>(), ::ns::detail::ownRefFields<Class>());    \
        return table;                                                                                                  \
    }                                                                                                                  \
    const ::ns::MessageTable& messageTable() const override {                                                          \
        return staticMessageTable();                                                                                   \
    }                                                                                                                  \
    std::unique_ptr<::ns::Component> clone() const override {                                                          \
        return ::ns::detail::cloneByCopy<NsMessageSelf>(*this);                                                        \
    }

#define NS_MESSAGES(Class, ...) NS_MESSAGES_IMPL(Class __VA_OPT__(, ) __VA_ARGS__)
#define NS_MESSAGES_DERIVED(Class, Base, ...)                                                                          \
    NS_MESSAGES_IMPL(Class __VA_OPT__(, ) __VA_ARGS__)                                                                 \
    static_assert(std::is_same_v<NsMessageParent, Base>, #Class "'s nearest base with a class table is not " #Base);
#define NS_COMPONENT(Class) NS_MESSAGES_IMPL(Class)
#define NS_MSG(fn) ::ns::makeMessageEntry<&NsMessageSelf::fn>(#fn)
#define NS_MSG_ARG(fn, Type) ::ns::makeMessageEntry<static_cast<void (NsMessageSelf::*)(Type)>(&NsMessageSelf::fn)>(#fn)

#define NS_REFS(Class, ...)                                                                                            \
public:                                                                                                                \
    using NsRefsSelf = Class;                                                                                          \
    static std::vector<::ns::RefField> nsRefFields() {                                                                 \
        return {__VA_ARGS__};                                                                                          \
    }
#define NS_REF(field) ::ns::makeRefField<&NsRefsSelf::field>(#field)
#define NS_REF_IN(field, member) ::ns::makeRefField<&NsRefsSelf::field, member>(#field)
