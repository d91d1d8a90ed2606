/*
 * Adds the UI component types listed below to the component registry of the world passed in, one
 * call per type; a component type added to this UI set needs its own call here.
 */
#include "engine/core/World.h"
#include "engine/ui/UI.h"

namespace engine {

void RegisterUITypes(World& world) {
    auto& c = world.components();
    c.Register<RectTransform>();
    c.Register<Canvas>();
    c.Register<CanvasScaler>();
    c.Register<CanvasGroup>();
    c.Register<Image>();
    c.Register<Text>();
    c.Register<Button>();
    c.Register<Toggle>();
    c.Register<ToggleGroup>();
    c.Register<Slider>();
    c.Register<InputField>();
    c.Register<ScrollRect>();
    c.Register<LayoutElement>();
    c.Register<HorizontalLayoutGroup>();
    c.Register<VerticalLayoutGroup>();
    c.Register<GridLayoutGroup>();
    c.Register<ContentSizeFitter>();
}

}  // namespace engine
