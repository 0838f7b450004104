/*
 * Passes a component's requests on to the engine of its object, and answers the old-to-new lookups
 * used when a cloned tree is re-pointed. A change of the enabled flag goes to the engine's
 * activate or deactivate step; delayed calls and routines are filed under the component's owner
 * key, so they can be cancelled per component. Except for setEnabled, whatever reaches the engine
 * dereferences the owning object and so needs an attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scheduler.h"

#include <string>

namespace ns {

void* CloneMap::lookup(const void* old) const {
    if (!old) return nullptr;
    auto it = map_.find(old);
    // The cast only takes off the const that the parameter type added; the callers pass pointers
    // to non-const.
    return it != map_.end() ? it->second : const_cast<void*>(old);
}

ObjectId CloneMap::operator()(ObjectId old) const {
    auto it = ids_.find(old);
    return it != ids_.end() ? it->second : old;
}

std::uint64_t CloneMap::mapKey(std::uint64_t old) const {
    auto it = keys_.find(old);
    return it != keys_.end() ? it->second : old;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment only the flag is stored; activateComponent reads it once the component has
    // an object.
    if (!gameObject_) return;
    if (on)
        gameObject_->engine().activateComponent(*this);
    else
        gameObject_->engine().deactivateComponent(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}
ObjectId Component::id() const {
    return gameObject_->id();
}

namespace {
std::string describe(const Component& c) {
    return std::string(c.typeName()) + " on \"" + c.gameObject().name() + "\"";
}
} // namespace

void Component::invoke(Name operation, float delaySeconds) {
    // Checked here because the scheduler keeps just a key and a name, and a failure later could
    // not point to this call.
    if (!messageTable().answers(operation)) {
        engine().log().error("invoke: " + describe(*this) + " has no operation of that name to call");
        return;
    }
    engine().scheduler().schedule(ownerKey_, operation, delaySeconds);
}

void Component::invokeRepeating(Name operation, float firstDelaySeconds, float intervalSeconds) {
    if (!messageTable().answers(operation)) {
        engine().log().error("invokeRepeating: " + describe(*this) + " has no operation of that name to call");
        return;
    }
    engine().scheduler().scheduleRepeating(ownerKey_, operation, firstDelaySeconds, intervalSeconds);
}

void Component::cancelInvoke(Name operation) {
    engine().scheduler().cancel(ownerKey_, operation);
}
void Component::cancelInvoke() {
    engine().scheduler().cancelAll(ownerKey_);
}
bool Component::isInvoking(Name operation) const {
    return engine().scheduler().isPending(ownerKey_, operation);
}
bool Component::isInvoking() const {
    return engine().scheduler().isPending(ownerKey_);
}

std::uint64_t Component::startCoroutine(Routine routine) {
    // A refused routine is destroyed with the parameter, and the 0 returned is an id that
    // stopCoroutine ignores.
    if (!gameObject_->activeInHierarchy()) {
        engine().log().error("startCoroutine: " + std::string(typeName()) + " on \"" + gameObject_->name() +
                             "\" cannot start a routine while its object is inactive");
        return 0;
    }
    return engine().routines().start(ownerKey_, std::move(routine));
}

void Component::stopCoroutine(std::uint64_t routineId) {
    if (routineId != 0) engine().routines().stop(routineId);
}

void Component::stopAllCoroutines() {
    engine().routines().stopAll(ownerKey_);
}

} // namespace ns
