// A sprite: RGBA pixels decoded from a PNG resource, with its pixels-per-unit and pivot. Backends
// upload the pixels once and key their textures on the Sprite's address and version.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

struct Sprite : Resource {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the size, from the bottom-left
    std::uint64_t version = 0;  // bump when pixels change
    // A solid-colour sprite made in code (tests, placeholders).
    static std::shared_ptr<Sprite> Solid(int width, int height, Color color);
    Color PixelAt(int x, int y) const;
};

// Registers the PNG loader for Sprite with `resources` (decoding through SDL_image).
class Resources;
void RegisterSpriteLoader(Resources& resources);
// The sprite at `path` from the current world's resources, for a template field `key`: a path that
// resolves to no sprite fails the load with a DataError naming the field.
class JsonReader;
std::shared_ptr<Sprite> LoadSpriteField(const JsonReader& reader, const char* key, const std::string& path);

}  // namespace engine
