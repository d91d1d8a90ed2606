// A sprite: RGBA pixels decoded from a PNG resource, with its pixels-per-unit and pivot. Backends
// upload the pixels once and key their textures on the Sprite's address and version.
//
// A sprite loaded from a PNG knows its size from the file's header at once and decodes its pixels
// on their first use: a headless run, which draws nothing, never decodes a picture, and a window
// decodes only what it draws. A file whose pixels then fail to decode logs why and shows nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

struct Sprite : Resource {
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the size, from the bottom-left
    std::uint64_t version = 0;  // bump when pixels change
    // A solid-colour sprite made in code (tests, placeholders).
    static std::shared_ptr<Sprite> Solid(int width, int height, Color color);
    // The sprite of a PNG file: its size now, its pixels when first asked for. Throws when the file
    // is no PNG that can be read.
    static std::shared_ptr<Sprite> FromPng(const std::filesystem::path& file);
    // width * height * 4 bytes, rows top to bottom (empty when the file's pixels do not decode).
    const std::vector<std::uint8_t>& rgba() const;
    // The same, to change them (bump `version` afterwards).
    std::vector<std::uint8_t>& mutableRgba();
    // False until a PNG sprite's pixels were decoded.
    bool pixelsDecoded() const { return pending_.empty(); }
    Color PixelAt(int x, int y) const;

private:
    mutable std::vector<std::uint8_t> rgba_;
    // The PNG whose pixels are still to decode; empty once they are.
    mutable std::filesystem::path pending_;
};

// Registers the PNG loader for Sprite with `resources` (decoding through SDL_image).
class Resources;
void RegisterSpriteLoader(Resources& resources);
// The sprite at `path` from the current world's resources, for a template field `key`: a path that
// resolves to no sprite fails the load with a DataError naming the field.
class JsonReader;
std::shared_ptr<Sprite> LoadSpriteField(const JsonReader& reader, const char* key, const std::string& path);

}  // namespace engine
