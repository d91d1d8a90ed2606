/*
 * Turns polled pointer events, the wheel and the keyboard into component callbacks. Process
 * handles the events in order, each with a fresh hit test, a hover update, then press, drag or
 * release handling against the state kept per pointer id; the wheel and the keyboard come last.
 * Targets are held in Refs and fetched again after callbacks, because handlers can destroy objects
 * or move the selection. The selection is shared by all pointers, while hover, press and drag
 * belong to one pointer.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
Vector2 ScreenSizeOf(World& world) {
    Screen& s = world.Subsystem<Screen>();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

// A disabled component does not count, so the search goes on to the parent: an icon without
// handlers inside a button resolves to the button. A null `hit` gives null.
GameObject* FirstHandler(GameObject* hit, bool (Component::*handles)() const) {
    for (GameObject* o = hit; o; o = o->parentObject())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && ((*c).*handles)()) return o;
    return nullptr;
}

void CollectFields(Transform* t, std::vector<InputField*>& out) {
    if (!t->gameObject()->activeInHierarchy() || t->gameObject()->IsDestroying()) return;
    for (auto* field : t->gameObject()->GetComponents<InputField>())
        if (field->IsInteractable()) {
            out.push_back(field);
            // One entry per object: a second field on the same object would make Tab step onto the
            // object it is leaving.
            break;
        }
    for (int i = 0; i < t->childCount(); ++i) CollectFields(t->GetChild(i), out);
}

// Sends one callback to every active, enabled component of `target`. The list is a snapshot and
// the object is re-checked between calls: a handler may destroy or deactivate it.
void Send(GameObject* target, const std::function<void(Component&)>& call) {
    if (!target) return;
    Ref<GameObject> alive(target);
    auto components = target->components();
    for (auto& c : components) {
        if (!alive || c->gameObject() != target || !c->isActiveAndEnabled()) continue;
        call(*c);
    }
}
}  // namespace

GameObject* EventSystem::PointerHandlerOf(GameObject* hit) { return FirstHandler(hit, &Component::HandlesPointerEvents); }
GameObject* EventSystem::DragHandlerOf(GameObject* hit) { return FirstHandler(hit, &Component::HandlesDragEvents); }

std::vector<GameObject*> EventSystem::RaycastUI(World& world, Vector2 p) {
    Vector2 screen = ScreenSizeOf(world);
    LayoutSystem::Run(world, screen);
    auto list = CanvasDrawList::Collect(world, screen);
    std::vector<GameObject*> hits;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->Contains(p)) continue;
        GameObject* o = it->graphic->gameObject();
        if (hits.empty() || hits.back() != o) hits.push_back(o);
    }
    return hits;
}

std::vector<GameObject*> EventSystem::RaycastUI(Vector2 p) { return RaycastUI(World::Current(), p); }

bool EventSystem::IsPointerOverUI(Vector2 p) { return !RaycastUI(p).empty(); }

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(World::Current().Subsystem<Input>().mousePosition()); }

InputField* EventSystem::NextInputField(GameObject* from, bool backwards) {
    if (!from) return nullptr;
    // The outermost canvas holds the form; a nested canvas is part of it.
    GameObject* root = nullptr;
    // There is no break on a match, so the last canvas found, the outermost, wins.
    for (GameObject* o = from; o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) root = o;
    if (!root) return nullptr;
    std::vector<InputField*> fields;
    CollectFields(root->transform(), fields);
    auto at = std::find_if(fields.begin(), fields.end(), [&](InputField* f) { return f->gameObject() == from; });
    if (at == fields.end()) {
        // `from` is not itself a field that takes focus: start from either end.
        if (fields.empty()) return nullptr;
        return backwards ? fields.back() : fields.front();
    }
    if (fields.size() < 2) return nullptr;
    auto index = static_cast<size_t>(at - fields.begin());
    size_t n = fields.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 3
    // fields, backwards from 0 is (0 + 3 - 1) % 3 = 2, and forwards from 2 is 0.
    return fields[backwards ? (index + n - 1) % n : (index + 1) % n];
}

void EventSystem::MoveFocus(GameObject* from, bool backwards) {
    InputField* next = NextInputField(from, backwards);
    if (!next) return;
    // Taken before SetSelected, whose callbacks may destroy the field's object; `next` is used
    // afterwards only if this Ref still holds.
    Ref<GameObject> target(next->gameObject());
    SetSelected(next->gameObject());
    // The old field's end-edit handlers may have changed the form.
    if (target && selected() == target.Get() && next->isFocused()) next->SelectAll();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for selected() already sees the new
    // object.
    selected_.Reset(object);
    if (old)
        Send(old, [](Component& c) {
            if (auto* s = dynamic_cast<Selectable*>(&c)) {
                s->OnDeselect();
                s->RefreshTint();
            }
        });
    // Read back from the Ref, as the OnDeselect handlers may have destroyed the new object or
    // cleared the selection.
    if (GameObject* now = selected_.Get())
        Send(now, [](Component& c) {
            if (auto* s = dynamic_cast<Selectable*>(&c)) {
                s->OnSelect();
                s->RefreshTint();
            }
        });
}

// Leaves pointerId and pointerCurrentRaycast for the caller to set. A pointer's first event has no
// earlier position, so its delta is zero; later, going from (100, 50) to (104, 50) gives (4, 0).
PointerEventData EventSystem::DataFor(const PointerState& st, Vector2 position) const {
    PointerEventData d;
    d.position = position;
    d.delta = st.seen ? position - st.lastPosition : Vector2{};
    d.pressPosition = st.pressPosition;
    d.pointerEnter = st.hovered.Get();
    d.pointerPress = st.press.Get();
    d.pointerDrag = st.drag.Get();
    d.dragging = st.dragging;
    d.eligibleForClick = st.eligibleForClick;
    return d;
}

void EventSystem::Hover(PointerState& st, GameObject* target, PointerEventData& data) {
    GameObject* old = st.hovered.Get();
    if (old == target) return;
    // The state changes before the callbacks, and the exit is sent before the enter. Both see
    // pointerEnter as the new target, which is null when nothing there handles the pointer.
    st.hovered.Reset(target);
    data.pointerEnter = target;
    Send(old, [&](Component& c) { c.OnPointerExit(data); });
    Send(target, [&](Component& c) { c.OnPointerEnter(data); });
}

void EventSystem::Move(PointerState& st, PointerEventData& data) {
    GameObject* drag = st.drag.Get();
    if (!st.pressed || !drag) return;
    if (!st.dragging) {
        // An object that takes both the press and the drag starts at once and keeps its click.
        // Otherwise the distance from the press counts: with a threshold of 10, a move of (6, 8)
        // has length 10 and starts the drag, while (6, 7) does not.
        bool self = drag == st.press.Get();
        if (!self && (data.position - st.pressPosition).Magnitude() < static_cast<float>(pixelDragThreshold)) return;
        st.dragging = true;
        // A drag taken by another object (the scroll view behind a button) cancels the click.
        if (!self) st.eligibleForClick = false;
        data.dragging = true;
        data.eligibleForClick = st.eligibleForClick;
        Send(drag, [&](Component& c) { c.OnBeginDrag(data); });
    }
    // Fetched again since OnBeginDrag may have destroyed the object. The move that starts a drag
    // sends OnDrag too.
    if ((drag = st.drag.Get())) Send(drag, [&](Component& c) { c.OnDrag(data); });
}

void EventSystem::CastIntoWorld(World& world, Vector2 position, Vector2 screen) {
    Camera* camera = Camera::mainIn(world);
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay(Camera::FlipY(position, screen.y));
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, INFINITY, Physics::kAllLayers, QueryTriggerInteraction::Collide)) return;
    if (!hit.collider) return;
    // Only the collider's own object is told; unlike UI events, this does not climb to a parent.
    Send(hit.collider->gameObject(), [](Component& c) { c.OnMouseDown(); });
}

void EventSystem::Handle(World& world, const PointerEvent& e, Vector2 screen) {
    PointerState& st = pointers_[e.pointerId];
    auto hits = RaycastUI(world, e.position);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    PointerEventData data = DataFor(st, e.position);
    data.pointerId = e.pointerId;
    data.pointerCurrentRaycast = top;
    bool mouse = e.pointerId < 0;

    // A release away from the last known position moves there first.
    if (e.type == PointerEvent::Type::Up && st.seen && !(e.position == st.lastPosition)) Move(st, data);
    // Ids below zero are the mouse, which hovers without a button held; a finger hovers only from
    // its Down until it lifts.
    if (mouse || st.pressed || e.type == PointerEvent::Type::Down) Hover(st, PointerHandlerOf(top), data);

    if (e.type == PointerEvent::Type::Down) {
        st.pressed = true;
        st.dragging = false;
        st.eligibleForClick = true;
        st.pressPosition = e.position;
        GameObject* press = PointerHandlerOf(top);
        st.press.Reset(press);
        st.drag.Reset(DragHandlerOf(top));
        // The press and drag targets have just changed, so the data built above is stale.
        // lastPosition is not updated yet, so the delta stays the same.
        data = DataFor(st, e.position);
        data.pointerId = e.pointerId;
        data.pointerCurrentRaycast = top;
        // Pressing anything but the selected control clears the selection first.
        GameObject* selectable = top;
        while (selectable && !selectable->GetComponent<Selectable>()) selectable = selectable->parentObject();
        // Pressing the control that is already selected keeps it, so it gets no deselect and
        // select pair.
        if (selectable != selected_.Get()) SetSelected(nullptr);
        Send(press, [&](Component& c) { c.OnPointerDown(data); });
        if (press && st.press.Get() == press)
            for (auto* s : press->GetComponents<Selectable>())
                if (s->IsInteractable()) {
                    SetSelected(press);
                    break;
                }
        // Any UI hit blocks the cast, even one with no pointer handler above it.
        if (!top) CastIntoWorld(world, e.position, screen);
    } else if (e.type == PointerEvent::Type::Move) {
        Move(st, data);
    } else if (st.pressed) {
        GameObject* press = st.press.Get();
        data = DataFor(st, e.position);
        data.pointerId = e.pointerId;
        data.pointerCurrentRaycast = top;
        Send(press, [&](Component& c) { c.OnPointerUp(data); });
        // The release has to resolve to the same handler, not the same graphic: pressing a
        // button's icon and releasing on its label still clicks.
        if (st.eligibleForClick && press && st.press.Get() && PointerHandlerOf(top) == press)
            Send(press, [&](Component& c) { c.OnPointerClick(data); });
        if (st.dragging)
            if (GameObject* drag = st.drag.Get()) Send(drag, [&](Component& c) { c.OnEndDrag(data); });
        st.pressed = st.dragging = st.eligibleForClick = false;
        st.press.Reset();
        st.drag.Reset();
        // A finger that lifts leaves whatever it was over.
        if (!mouse) Hover(st, nullptr, data);
    }
    // Updated last, as DataFor and the release check above compare against the previous position.
    st.seen = true;
    st.lastPosition = e.position;
}

void EventSystem::Process(World& world) {
    Input& input = world.Subsystem<Input>();
    Vector2 screen = ScreenSizeOf(world);
    // Handlers may feed more input; the frame's events are the ones polled.
    std::vector<PointerEvent> events = input.pointerEvents();
    for (const PointerEvent& e : events) Handle(world, e, screen);

    if (input.mouseScrollDelta() != 0) {
        auto hits = RaycastUI(world, input.mousePosition());
        for (GameObject* o = hits.empty() ? nullptr : hits.front(); o; o = o->parentObject()) {
            ScrollRect* scroll = nullptr;
            for (auto* s : o->GetComponents<ScrollRect>())
                if (s->isActiveAndEnabled()) scroll = s;
            // The nearest object with an enabled ScrollRect takes the wheel and ends the climb, so
            // nested views do not scroll together.
            if (scroll) {
                scroll->Scroll(input.mouseScrollDelta());
                break;
            }
        }
    }

    // Runs after the pointer events, so a field selected by this frame's click already gets this
    // frame's keys. The object is fetched once: a field on another object that Tab focuses here
    // waits for the next frame.
    if (GameObject* focused = selected_.Get())
        for (auto* field : focused->GetComponents<InputField>())
            if (field->isActiveAndEnabled()) field->ProcessKeyboard(input);
}

}  // namespace engine
