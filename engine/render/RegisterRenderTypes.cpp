/*
 * Makes the render components and the PNG sprite loader known to one world, through its own
 * registry and resources.
 */
#include "engine/core/World.h"
#include "engine/render/Render.h"

namespace engine {

void RegisterRenderTypes(World& world) {
    world.components().Register<Camera>();
    world.components().Register<SpriteRenderer>();
    world.components().Register<PlaneRenderer>();
    world.components().Register<Animator>();
    RegisterSpriteLoader(world.resources());
}

}  // namespace engine
