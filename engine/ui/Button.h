// A push button: onClick is raised when the pointer goes down and up on it while it is interactable.
// Template fields: those of Selectable.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
public:
    static constexpr const char* kTypeName = "Button";

    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override;
    void Load(const JsonReader& reader) override { LoadSelectableFields(reader); }
};

}  // namespace engine
