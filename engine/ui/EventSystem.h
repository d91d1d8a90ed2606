// Routes the frame's pointer events to the UI, then to the world (a per-world subsystem:
// world.Subsystem<EventSystem>(); the Engine calls Process once per frame after polling input).
//
// Hit test: the canvases' graphics topmost first (CanvasDrawList in reverse paint order), counting
// only raycast targets that are not under a CanvasGroup with blocksRaycasts off, inside their
// scroll viewport's clip. A hit object passes each event to the first object up its parent chain
// with a component that handles it (Component::HandlesPointerEvents / HandlesDragEvents), and that
// object's active, enabled components all receive it:
//   Down    OnPointerDown; the selection moves to the pressed control (or is cleared).
//   Move    once the pointer, held, has moved pixelDragThreshold pixels (at once when the pressed
//           object handles the drag itself), OnBeginDrag, then OnDrag on every move.
//   Up      OnPointerUp to the pressed object; OnPointerClick when it is released over the same
//           object and no other object took the drag; OnEndDrag after a drag.
//   Enter / Exit follow the topmost handler under the mouse (under a finger while it is down).
// A Down that hits no UI is cast into the world through the main camera and sends OnMouseDown to
// the components of the first collider hit (triggers included). The wheel scrolls the first
// ScrollRect above the topmost hit; typed text and keys go to the selected InputField, which
// hands Tab back here (MoveFocus).
#pragma once
#include <map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class InputField;
struct PointerEvent;
struct PointerEventData;

class EventSystem {
public:
    int pixelDragThreshold = 10;

    void Process(World& world);
    // Every UI object under a screen point, topmost first (layout is brought up to date first).
    std::vector<GameObject*> RaycastUI(World& world, Vector2 screenPosition);
    std::vector<GameObject*> RaycastUI(Vector2 screenPosition);
    bool IsPointerOverUI(Vector2 screenPosition);
    // At the mouse position of the current world's Input.
    bool IsPointerOverUI();

    // The selected object (a focused input field, the last pressed control), or nullptr.
    GameObject* selected() const { return selected_.Get(); }
    // Moves the selection, sending OnDeselect to the old object's Selectables and OnSelect to the
    // new one's.
    void SetSelected(GameObject* object);

    // Tab navigation: the interactable InputField after (or, `backwards`, before) `from` among
    // those under the same root canvas, in hierarchy order (depth first, children in order),
    // wrapping around; nullptr when there is no other.
    static InputField* NextInputField(GameObject* from, bool backwards);
    // Selects that field, with its whole text selected, as Tab does; nothing when there is none.
    void MoveFocus(GameObject* from, bool backwards);

    // The first object from `hit` up its parents with a component that handles pointer events.
    static GameObject* PointerHandlerOf(GameObject* hit);
    static GameObject* DragHandlerOf(GameObject* hit);

private:
    struct PointerState {
        Ref<GameObject> hovered, press, drag;
        Vector2 pressPosition, lastPosition;
        bool seen = false, pressed = false, dragging = false, eligibleForClick = false;
    };
    void Handle(World& world, const PointerEvent& event, Vector2 screen);
    void Hover(PointerState& state, GameObject* target, PointerEventData& data);
    void Move(PointerState& state, PointerEventData& data);
    void CastIntoWorld(World& world, Vector2 position, Vector2 screen);
    PointerEventData DataFor(const PointerState& state, Vector2 position) const;

    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
