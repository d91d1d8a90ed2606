// Sprite textures of one SDL renderer, uploaded on first use and again when the sprite's version
// changes. Entries remember their sprite weakly: a freed sprite's address can come back for a new
// sprite, which must not get the old pixels.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The sprite's texture (alpha-blended, linear filtering); nullptr for a null or empty sprite.
    SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
    // Frees the textures of sprites that no longer exist.
    void Collect();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Sprite> owner;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
