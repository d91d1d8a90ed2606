/*
 * Loads sprites and hands out their pixels. Loading a PNG normally reads just the header and
 * remembers the file in `pending_`; the first call that needs pixels decodes it into `rgba_` and
 * clears `pending_`. Code that reads or edits pixels therefore goes through rgba(), never straight
 * to the buffer. Sprites made in code, and files whose header is not accepted, have no pending
 * file and hold their pixels from the start.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Clamps before rounding, so out-of-range colours cannot wrap around; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Whatever the file's layout (palette, RGB, 16 bit), the engine keeps straight RGBA bytes.
std::vector<std::uint8_t> DecodeRgba(const std::filesystem::path& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) throw std::runtime_error(std::string("cannot decode image: ") + IMG_GetError());
    // RGBA32 names the byte order in memory, so red comes first on little and big endian machines
    // alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot convert image: ") + SDL_GetError());
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so `pitch` can exceed width * 4; copying row by row leaves the padding
    // out.
    size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

// The size from a PNG's header (the signature, then the IHDR chunk with width and height, big
// endian), or false when the file does not start as a PNG does.
bool PngSize(const std::filesystem::path& file, int& width, int& height) {
    static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kStart, sizeof kStart) != 0) return false;
    auto big = [&](int at) {
        // The bytes 0, 0, 1, 0 give 256.
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    // A zero side or one above 65536 is not taken from the header; FromPng then decodes the file
    // at once.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Resource> LoadPng(const std::filesystem::path& file, const std::string&) { return Sprite::FromPng(file); }
}  // namespace

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color color) {
    auto sprite = std::make_shared<Sprite>();
    // A negative size becomes 0 and leaves an empty pixel buffer.
    sprite->width = std::max(width, 0);
    sprite->height = std::max(height, 0);
    sprite->name = "Solid";
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    sprite->rgba_.resize(static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4);
    for (size_t i = 0; i < sprite->rgba_.size(); i += 4) std::memcpy(&sprite->rgba_[i], px, 4);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::filesystem::path& file) {
    auto sprite = std::make_shared<Sprite>();
    // A file that does not start as a PNG is decoded now, so that what cannot be read fails the load.
    if (PngSize(file, sprite->width, sprite->height)) sprite->pending_ = file;
    else sprite->rgba_ = DecodeRgba(file, sprite->width, sprite->height);
    return sprite;
}

// The first call changes the sprite although the method is const, so it must not overlap another
// call on the same sprite.
const std::vector<std::uint8_t>& Sprite::rgba() const {
    if (pending_.empty()) return rgba_;
    const std::filesystem::path file = std::move(pending_);
    // Cleared before decoding, so a file that fails is tried and logged once and later calls
    // return the empty buffer. A moved-from path is not guaranteed to be empty.
    pending_.clear();
    try {
        int w = 0, h = 0;
        rgba_ = DecodeRgba(file, w, h);
        if (w != width || h != height) throw std::runtime_error("the pixels do not match the header's size");
    } catch (const std::exception& e) {
        rgba_.clear();
        Log::Error("sprite '" + path + "': " + e.what());
    }
    return rgba_;
}

std::vector<std::uint8_t>& Sprite::mutableRgba() {
    // Decodes first; otherwise a later rgba() would overwrite the caller's edits with the file's
    // pixels.
    rgba();
    return rgba_;
}

Color Sprite::PixelAt(int x, int y) const {
    // Row 0 is the top of the image. In a sprite 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::vector<std::uint8_t>& rgba = this->rgba();
    if (rgba.empty()) return Color::Clear();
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
