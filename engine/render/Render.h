// The render module: cameras and projection, sprites and the quads that show them, sprite
// animation, and the renderer interface the backends implement.
//
//   Matrix4x4            TRS, perspective, view/look-at, inverse, point and vector transforms
//   Camera               Camera::main(), world <-> viewport/screen points, screen rays, FlipY
//   Sprite               RGBA pixels from a PNG resource; Sprite::Solid, PixelAt
//   SpriteRenderer       a billboard (or ground-flat) sprite quad; SetSprite, WorldCorners
//   PlaneRenderer        a flat quad on an object's XZ plane (ground, lanes); WorldCorners
//   WorldDrawList        the world as screen triangles in paint order, clipped to the view
//   AnimatorController   clips, transitions and events read from an Animator's template
//   Animator             SetBool/GetBool, SetTrigger/ResetTrigger, Play, currentState, normalizedTime
//   IRenderer            ScreenSize, Render(world), Screenshot(png)
#pragma once
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"

namespace engine {

class World;
// Registers Camera, SpriteRenderer, PlaneRenderer and Animator, and the PNG loader for Sprite.
void RegisterRenderTypes(World& world);

}  // namespace engine
