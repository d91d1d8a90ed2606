#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

std::shared_ptr<Resource> LoadPng(const std::filesystem::path& file, const std::string&) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) throw std::runtime_error(std::string("cannot decode image: ") + IMG_GetError());
    // Whatever the file's layout (palette, RGB, 16 bit), the engine keeps straight RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot convert image: ") + SDL_GetError());
    auto sprite = std::make_shared<Sprite>();
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->rgba.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = std::max(width, 0);
    sprite->height = std::max(height, 0);
    sprite->name = "Solid";
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    sprite->rgba.resize(static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4);
    for (size_t i = 0; i < sprite->rgba.size(); i += 4) std::memcpy(&sprite->rgba[i], px, 4);
    return sprite;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void RegisterSpriteLoader(Resources& resources) { resources.RegisterLoader<Sprite>({".png"}, LoadPng); }

std::shared_ptr<Sprite> LoadSpriteField(const JsonReader& reader, const char* key, const std::string& path) {
    auto sprite = World::Current().resources().Load<Sprite>(path);
    if (!sprite) reader.Fail(key, "no sprite \"" + path + "\"");
    return sprite;
}

}  // namespace engine
