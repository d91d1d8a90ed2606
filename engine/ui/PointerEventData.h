// What the event system tells a component about one pointer: where it is, where it was pressed,
// and which objects it is pressing, dragging and hovering. Valid only during the call it is passed to.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;           // -1 the mouse, otherwise a finger id
    Vector2 position;             // screen pixels, origin top-left, y down
    Vector2 delta;                // movement since the previous event of this pointer
    Vector2 pressPosition;        // where the pointer went down
    float scrollDelta = 0;        // wheel movement (positive: away from the user)
    GameObject* pointerEnter = nullptr;       // the object under the pointer
    GameObject* pointerPress = nullptr;       // the object that received OnPointerDown
    GameObject* pointerDrag = nullptr;        // the object that receives the drag events
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost UI graphic's object under the pointer
    bool dragging = false;
    // Cleared once a drag is handed to an object other than the pressed one: no click follows.
    bool eligibleForClick = false;
};

}  // namespace engine
