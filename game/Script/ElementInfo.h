// What a script reads of an element, as a player would see it.
// Visible text:
//   an InputField  what it shows: the text ('*' per character for a password field), or, while it
//                  is empty and its placeholder is shown, the placeholder's text
//   a Text         its text with the rich-text tags stripped; "" when the component is disabled
//   anything else  the visible texts of its active descendants (an InputField counted as one),
//                  each non-empty one on its own line, in hierarchy order, so a button reads as
//                  its label
// Kind: the element's control or graphic (InputField, Button, Toggle, Slider, ScrollRect, Text,
// Image, ...), else its first other component, else "Object".
// Interactable: a control on the element that is interactable itself, under interactable canvas
// groups, active and enabled; elements without a control are not interactable.
#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace Quillmoor::Lanefall {

class ElementInfo {
public:
    static std::string VisibleText(const engine::GameObject* element);
    // The element's own text (an InputField's or a Text's); false when it has neither.
    static bool OwnText(const engine::GameObject* element, std::string& text);
    static std::string Kind(const engine::GameObject* element);
    static bool Interactable(const engine::GameObject* element);
};

}  // namespace Quillmoor::Lanefall
