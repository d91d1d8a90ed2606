/*
 * Describes a UI element as a player meets it: the text it shows, the kind of control it is and
 * whether it can be used. VisibleText gathers the text of a whole subtree through Collect, which
 * asks OwnText about one element at a time.
 */
#include "game/Script/ElementInfo.h"

#include <cstring>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// Goes depth first, parent before children: a label "Play" over a child "Now" gives two lines. An
// input field ends the descent, since OwnText has already chosen between its text and its
// placeholder.
void Collect(const engine::GameObject* element, std::string& out) {
    std::string own;
    if (ElementInfo::OwnText(element, own)) {
        if (!own.empty()) out += (out.empty() ? "" : "\n") + own;
        if (element->GetComponent<engine::InputField>()) return;
    }
    for (const auto& child : element->children())
        if (child->activeSelf() && !child->IsDestroying()) Collect(child.get(), out);
}
}  // namespace

// True means the element has a text component, even if the text comes out empty, as it does for a
// disabled label.
bool ElementInfo::OwnText(const engine::GameObject* element, std::string& text) {
    if (const auto* field = element->GetComponent<engine::InputField>()) {
        const engine::Graphic* placeholder = field->placeholder();
        const auto* placeholderText = dynamic_cast<const engine::Text*>(placeholder);
        bool placeholderShown = field->text().empty() && placeholderText && placeholderText->isActiveAndEnabled() &&
                                placeholderText->gameObject()->activeInHierarchy();
        text = placeholderShown ? placeholderText->visibleText() : field->DisplayText();
        return true;
    }
    if (const auto* label = element->GetComponent<engine::Text>()) {
        text = label->enabled() ? label->visibleText() : "";
        return true;
    }
    return false;
}

std::string ElementInfo::VisibleText(const engine::GameObject* element) {
    std::string out;
    if (element) Collect(element, out);
    return out;
}

std::string ElementInfo::Kind(const engine::GameObject* element) {
    // The order is the priority: an element with both an Image and a Button is a "Button",
    // whichever component comes first. Other elements take the type name of their first component
    // that is not a transform.
    static const char* const kinds[] = {"InputField", "Button", "Toggle", "Slider", "ScrollRect", "Text", "Image", "Canvas"};
    for (const char* kind : kinds)
        for (const auto& c : element->components())
            if (std::strcmp(c->TypeName(), kind) == 0) return kind;
    for (const auto& c : element->components()) {
        const char* name = c->TypeName();
        if (std::strcmp(name, "Transform") != 0 && std::strcmp(name, "RectTransform") != 0) return name;
    }
    return "Object";
}

bool ElementInfo::Interactable(const engine::GameObject* element) {
    for (const auto* control : element->GetComponents<engine::Selectable>())
        if (control->IsInteractable()) return true;
    return false;
}

}  // namespace Quillmoor::Lanefall
