#include "engine/ui/UIDraw.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void BuildUIDrawCommands(World& world, Vector2 screenSize, std::vector<UIDrawCommand>& out) {
    LayoutSystem::Run(world, screenSize);
    for (const DrawnGraphic& d : CanvasDrawList::Collect(world, screenSize)) {
        // Faded out or scrolled out of sight: nothing to paint.
        if (d.alpha <= 0) continue;
        if (d.clipped && CanvasDrawList::Intersect(d.clip, d.rect).width <= 0) continue;
        size_t first = out.size();
        // A focused field's selection goes behind its text, the caret in front of it.
        InputField* editing = InputField::EditingWith(*d.graphic);
        if (editing) editing->AppendSelection(d.rect, d.scale, d.alpha, out);
        d.graphic->AppendDrawCommands(d.rect, d.scale, d.alpha, out);
        if (editing) editing->AppendCaret(d.rect, d.scale, d.alpha, world.time().unscaledTime(), out);
        for (size_t i = first; i < out.size(); ++i) {
            out[i].clipped = d.clipped;
            out[i].clip = d.clip;
            out[i].rotation = d.rotation;
            out[i].pivot = d.pivot;
        }
    }
}

}  // namespace engine
