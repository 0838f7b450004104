/*
 * Turns each frame's mouse and touch samples into enter, exit, down, up, click and drag calls on
 * UI components. update gathers the samples and the sorted canvases, then process takes one
 * pointer at a time through hit test, hover changes, press, drag and release. What a pointer
 * hovers or presses is kept between frames as object ids, which live resolves again, so a
 * destroyed target simply gets nothing. Targets are found in a handler table filled by
 * onComponentLive, so events reach only components reported there.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ns {

namespace {

// Depth first in child order (draw order); the last hit is the one on top.
void hitInTree(GameObject& obj, const Vec2& p, const Screen& screen, GameObject*& top) {
    // An inactive object cuts off its whole subtree, while a disabled graphic below skips only
    // itself and its children are still tested.
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components()) {
        if (!c->isActiveAndEnabled() || !c->isA<Graphic>()) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->canBeHit() && g->rectTransform()->containsScreenPoint(p, screen)) top = &obj;
    }
    // Children come after their parent and overwrite its hit. They are tested even when the point
    // is outside the parent's rectangle.
    for (Transform* child : obj.transform().children())
        hitInTree(child->gameObject(), p, screen, top);
}

} // namespace

void EventSystem::onAttached() {
    // Without this registration the handler table would stay empty and no event would find a
    // target.
    engine().watchComponents(*this);
}

void EventSystem::onComponentLive(Component& c, bool live) {
    // Once per class: whether it is a pointer handler at all. Only handlers are cast, as they come and go.
    const MessageTable* cls = &c.classTable();
    auto known = handlerClasses_.find(cls);
    if (known == handlerClasses_.end())
        known = handlerClasses_.emplace(cls, dynamic_cast<PointerHandler*>(&c) != nullptr).first;
    if (!known->second) return;
    const GameObject& o = c.gameObject();
    if (live) {
        std::vector<Handler>& list = handlers_[&o];
        list.push_back({&c, dynamic_cast<PointerHandler*>(&c)});
        // In the order of the object's components, as a walk over them would meet them.
        if (list.size() > 1) {
            // Rank is the component's index on its object. If the second of two handlers goes live
            // first, the list is {second}, then {second, first}, and sorting by rank restores
            // {first, second}.
            auto rank = [&o](const Component* x) {
                std::size_t i = 0;
                for (const auto& k : o.components()) {
                    if (k.get() == x) return i;
                    ++i;
                }
                return i;
            };
            std::stable_sort(list.begin(), list.end(), [&rank](const Handler& a, const Handler& b) {
                return rank(a.component) < rank(b.component);
            });
        }
        return;
    }
    auto it = handlers_.find(&o);
    if (it == handlers_.end()) return;
    std::vector<Handler>& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&c](const Handler& h) { return h.component == &c; }),
               list.end());
    // The key is a raw object address, so an entry goes away with its last live handler.
    if (list.empty()) handlers_.erase(it);
}

std::vector<PointerHandler*> EventSystem::handlersOn(const GameObject& o, unsigned kind) const {
    std::vector<PointerHandler*> out;
    auto it = handlers_.find(&o);
    if (it == handlers_.end()) return out;
    for (const Handler& h : it->second)
        if (h.component->isActiveAndEnabled() && (h.handler->pointerEvents() & kind)) out.push_back(h.handler);
    return out;
}

PointerInput* EventSystem::input() const {
    return engine().system<PointerInput>();
}

GameObject* EventSystem::live(ObjectId id) const {
    // Null for an object already being destroyed too, although its id may still resolve until the
    // frame ends.
    GameObject* o = engine().resolve(id);
    return o && !o->isDestroying() ? o : nullptr;
}

GameObject* EventSystem::raycast(const Vec2& screenPoint) const {
    // Gathers the canvases afresh, since the list update builds is empty outside its own run.
    return raycastIn(Canvas::rootCanvases(engine()), screenPoint);
}

GameObject* EventSystem::raycastIn(const std::vector<Canvas*>& canvases, const Vec2& screenPoint) const {
    const Screen& screen = Screen::of(engine());
    // The list is in draw order, so walking it backwards meets the topmost canvas first and the
    // first hit wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* top = nullptr;
        hitInTree((*it)->gameObject(), screenPoint, screen, top);
        if (top) return top;
    }
    return nullptr;
}

bool EventSystem::isPointerOverUI(int pointerId) const {
    const PointerInput* in = input();
    if (!in) return false;
    // Hit-tests the current position instead of reading the hover state, so the answer doesn't
    // depend on update having run this frame.
    if (pointerId == 0) return in->hasMousePosition() && raycast(in->mousePosition());
    const Touch* t = in->findTouch(pointerId);
    return t && raycast(t->position);
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed ? live(it->second.press) : nullptr;
}

GameObject* EventSystem::handlerFor(GameObject* start, unsigned kind) const {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        // An inactive object is passed over, but the climb goes on to its parents.
        if (!o.activeInHierarchy()) continue;
        auto it = handlers_.find(&o);
        if (it == handlers_.end()) continue;
        for (const Handler& h : it->second)
            if (h.component->isActiveAndEnabled() && (h.handler->pointerEvents() & kind)) return &o;
    }
    return nullptr;
}

void EventSystem::deliver(GameObject* target, unsigned kind, const PointerEvent& ev) const {
    if (!target || !target->activeInHierarchy() || target->isDestroying()) return;
    // Snapshot: a handler may add components or destroy its object. Every handler that was there when the
    // event came gets it, even when an earlier one hid the object (a door button that hides itself on its
    // click still sounds that click); destruction waits for the frame's end, so the snapshot stays valid.
    for (PointerHandler* h : handlersOn(*target, kind)) {
        // Expects a single event bit. Drag has no case here because process calls the three drag
        // methods itself.
        switch (kind) {
        case PointerHandler::kEnter:
            h->onPointerEnter(ev);
            break;
        case PointerHandler::kExit:
            h->onPointerExit(ev);
            break;
        case PointerHandler::kDown:
            h->onPointerDown(ev);
            break;
        case PointerHandler::kUp:
            h->onPointerUp(ev);
            break;
        case PointerHandler::kClick:
            h->onPointerClick(ev);
            break;
        default:
            break;
        }
    }
}

void EventSystem::hover(PointerState& st, PointerEvent& ev, GameObject* hit) {
    std::vector<ObjectId> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject().id());
    auto contains = [](const std::vector<ObjectId>& v, ObjectId id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    std::vector<ObjectId> old = st.hovered;
    // The new chain is stored before any handler runs. Moving from A to B inside panel P turns {A,
    // P} into {B, P}: A gets exit, B gets enter and P hears nothing. Exits run from the innermost
    // object outwards, enters from the outermost inwards.
    st.hovered = chain;
    for (ObjectId id : old)
        if (!contains(chain, id)) deliver(live(id), PointerHandler::kExit, ev);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it)) deliver(live(*it), PointerHandler::kEnter, ev);
}

void EventSystem::leaveAll(PointerState& st, PointerEvent& ev) {
    std::vector<ObjectId> old = st.hovered;
    // Cleared before the exits go out, so the pointer already counts as over nothing while the
    // handlers run.
    st.hovered.clear();
    ev.pointerEnter = nullptr;
    for (ObjectId id : old)
        deliver(live(id), PointerHandler::kExit, ev);
}

void EventSystem::process(const Sample& s) {
    PointerState& st = pointers_[s.id];
    GameObject* hit = nullptr;
    // A remembered hit is reused only while the pointer rests and that object is alive and active.
    // A remembered miss is reused as well, until the pointer moves, presses or releases, or a
    // canvas change resets hitKnown.
    const bool still =
        st.hitKnown && !s.down && !s.up && s.position.x == st.lastPosition.x && s.position.y == st.lastPosition.y;
    GameObject* last = still && st.lastHit.valid() ? live(st.lastHit) : nullptr;
    if (still && (!st.lastHit.valid() || (last && last->activeInHierarchy())))
        hit = last;
    else
        hit = raycastIn(frameCanvases_, s.position);
    st.lastHit = hit ? hit->id() : ObjectId{};
    st.hitKnown = true;
    PointerEvent ev;
    ev.pointerId = s.id;
    ev.position = s.position;
    // A new pointer has no real last position yet, so its delta is zero instead of a jump from the
    // default position.
    ev.delta = st.pressed || !st.hovered.empty() ? s.position - st.lastPosition : Vec2::zero();
    ev.pointerEnter = hit;
    hover(st, ev, hit);

    if (s.down && !st.pressed) {
        GameObject* down = handlerFor(hit, PointerHandler::kDown);
        // The press goes to the nearest object taking down events, or failing that to the nearest
        // taking clicks, which then gets no down call but can still be clicked. The drag target is
        // looked up separately and may be another ancestor, such as a list around a button.
        GameObject* press = down ? down : handlerFor(hit, PointerHandler::kClick);
        GameObject* drag = handlerFor(hit, PointerHandler::kDrag);
        st.pressed = true;
        st.dragging = false;
        st.pressPosition = s.position;
        st.press = press ? press->id() : ObjectId{};
        st.drag = drag ? drag->id() : ObjectId{};
        ev.pressPosition = s.position;
        ev.pointerPress = press;
        deliver(down, PointerHandler::kDown, ev);
    }
    ev.pressPosition = st.pressPosition;
    // Resolved again because the handlers called so far may have destroyed the pressed object.
    ev.pointerPress = live(st.press);

    // The press frame itself never drags, so a jump to the press position isn't taken for a drag.
    // After that any movement starts one, with no minimum distance.
    if (st.pressed && !s.down && s.position != st.lastPosition) {
        if (GameObject* drag = live(st.drag)) {
            for (PointerHandler* h : handlersOn(*drag, PointerHandler::kDrag)) {
                if (!st.dragging) h->onBeginDrag(ev);
                h->onDrag(ev);
            }
            // Set after the loop so that every handler on the object gets its begin call before
            // its first drag.
            st.dragging = true;
        }
    }
    // Has to follow the delta and drag checks, which compare with the previous position.
    st.lastPosition = s.position;

    if (s.up && st.pressed) {
        GameObject* press = live(st.press);
        // Up goes only to the pressed object itself and isn't passed on to its ancestors.
        if (press && handlerFor(press, PointerHandler::kUp) == press) deliver(press, PointerHandler::kUp, ev);
        // The lookup starts at the object under the release, so letting go over a button's label
        // still clicks the button. If the nearest click handler isn't the pressed object, there is
        // no click.
        if (press && handlerFor(hit, PointerHandler::kClick) == press) deliver(press, PointerHandler::kClick, ev);
        if (st.dragging)
            if (GameObject* drag = live(st.drag))
                for (PointerHandler* h : handlersOn(*drag, PointerHandler::kDrag))
                    h->onEndDrag(ev);
        // Reset only after the calls above, so pressedObject still answers inside up, click and
        // end drag handlers.
        st.pressed = st.dragging = false;
        st.press = st.drag = ObjectId{};
    }
    // Must stay last, because erasing the entry ends the state used throughout this method.
    if (s.gone) {
        leaveAll(st, ev);
        pointers_.erase(s.id);
    }
}

void EventSystem::update(float dt) {
    (void)dt;
    PointerInput* in = input();
    if (!in) return;
    std::vector<Sample> samples;
    if (in->hasMousePosition())
        samples.push_back(
            {0, in->mousePosition(), in->mouseButtonDown(0), in->mouseButton(0), in->mouseButtonUp(0), false});
    for (const Touch& t : in->touches()) {
        if (t.fingerId == 0) continue; // the mouse pointer
        bool ended = t.phase == TouchPhase::Ended;
        // An ended touch is both up and gone: it releases first, then leaves its elements and is
        // forgotten. The mouse is never gone, so it keeps hovering after a release.
        samples.push_back({t.fingerId, t.position, t.beganThisFrame, !ended, ended, ended});
    }
    // Touches that vanished without ending leave their elements.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == it->first; });
        if (!present) {
            PointerEvent ev;
            ev.pointerId = it->first;
            ev.position = it->second.lastPosition;
            leaveAll(it->second, ev);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Returning here leaves canvasesChanged_ set, so the rescan waits for the next frame that has
    // a pointer.
    if (samples.empty()) return;
    if (canvasesChanged_) {
        // A canvas came or went: scan the scene again. Otherwise only their order may have changed.
        canvasesChanged_ = false;
        // A resting pointer must test again, since the new set of canvases may put something else
        // under it.
        for (auto& [id, st] : pointers_)
            st.hitKnown = false;
        knownCanvases_.clear();
        for (Canvas* c : Canvas::rootCanvases(engine()))
            knownCanvases_.push_back(c->id());
    }
    frameCanvases_.clear();
    // Ids are kept between frames because a canvas may be destroyed in the meantime. Enabled and
    // root state are checked again each frame.
    for (ObjectId id : knownCanvases_)
        if (GameObject* o = live(id))
            if (auto* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas())
                frameCanvases_.push_back(c);
    // A stable sort keeps canvases of equal order as they were scanned.
    std::stable_sort(frameCanvases_.begin(), frameCanvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::drawOrderLess(*a, *b); });
    for (const Sample& s : samples)
        process(s);
    frameCanvases_.clear();
}

} // namespace ns
