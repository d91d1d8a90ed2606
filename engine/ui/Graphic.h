// The base of everything a canvas draws (Image, Text). A graphic on an active object with a
// RectTransform under an enabled canvas is drawn in tree order and is a pointer target when
// raycastTarget is set. Its drawn colour is color x tint (the Selectable transition's multiplier)
// with the alpha of the canvas groups above it.
// Template fields (every graphic): "color", "raycastTarget".
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;
    // A copy keeps the authored fields; the runtime tint starts over.
    Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    RectTransform* rectTransform() const;
    // color x tint with its alpha multiplied by `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    // Appends what this graphic draws for a screen rect `rect` at `scale` pixels per unit.
    virtual void AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const = 0;

protected:
    void LoadGraphicFields(const JsonReader& reader);

private:
    Color tint_ = Color::White();
};

}  // namespace engine
