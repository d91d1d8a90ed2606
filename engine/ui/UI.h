// The UI module: retained widgets on screen-space canvases, their layout, their draw commands and
// the pointer event system. Widgets are components, loaded from templates like any other.
//
//   RectTransform      anchors, pivot, anchoredPosition, sizeDelta, z rotation; rect(), ScreenRect(), ScreenCenter(), Add(object)
//   Canvas             a screen overlay root; sortingOrder, overrideSorting, ScaleFactor(screen)
//   CanvasScaler       ConstantPixelSize or ScaleWithScreenSize (reference resolution, match)
//   CanvasGroup        alpha, interactable, blocksRaycasts over a subtree; StateOf(object)
//   Graphic            base of what is drawn: color, raycastTarget, tint
//   Image              sprite, Simple or Filled (Horizontal, Vertical, Radial360), SetFillAmount
//   Text               text() with <color> tags, runs(), fontSize, alignment, fontStyle
//   RichText           Parse(text, colour) into coloured runs; Strip(text)
//   Selectable         base of the controls: interactable, colour tint by state, OnSelect/OnDeselect
//   Button             onClick
//   Toggle             isOn, SetIsOn, onValueChanged, "graphic" shown when on, optional group
//   ToggleGroup        keeps one toggle on; allowSwitchOff, ActiveToggles, SetAllTogglesOff
//   Slider             value in [minValue, maxValue], wholeNumbers, direction, fill and handle, drag
//   InputField         text, characterLimit, contentType, onValueChanged, onEndEdit, SetTextWithoutNotify
//   ScrollRect         content in a clipping viewport; drag, wheel, normalizedPosition, clamped
//   LayoutElement      min / preferred / flexible sizes for a layout group's child; ignoreLayout
//   LayoutGroup        base of the groups: padding, childAlignment, LayoutChildren, Measure, Arrange
//   HorizontalLayoutGroup / VerticalLayoutGroup   children in a row / column (spacing, control, expand)
//   GridLayoutGroup    children in cells (cellSize, spacing, startCorner, constraint)
//   ContentSizeFitter  sizes a rect to its layout's min or preferred size
//   LayoutSystem       Run(world, screen): the layout pass before drawing and hit tests
//   CanvasDrawList     Collect(world, screen): graphics in paint order with rects, clips, alpha
//   EventSystem        Process(world) each frame; RaycastUI, IsPointerOverUI, selected, SetSelected
//   PointerEventData   what a pointer callback is told
//   UITestDriver       headless taps, drags, typing and keys by object path
//   BuildUIDrawCommands (UIDraw.h)   the canvases' draw commands for the renderer
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UITestDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

class World;
// Registers RectTransform and every widget, layout and canvas component with `world`.
void RegisterUITypes(World& world);

}  // namespace engine
