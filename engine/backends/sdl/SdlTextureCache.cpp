/*
 * Keeps one SDL texture per live sprite. Get uploads or reuses, and Collect, called after each
 * presented frame, drops what belonged to dead sprites. The cache must be destroyed before its
 * renderer.
 */
#include "engine/backends/sdl/SdlTextureCache.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [sprite, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return nullptr;
    // SDL_UpdateTexture reads width * height * 4 bytes, so a 64x32 sprite needs 8192.
    if (sprite->rgba().size() < static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4) return nullptr;
    Entry& entry = entries_[sprite.get()];
    // Reuse needs the same living sprite and the same version; a matching address alone is not
    // enough.
    if (entry.texture && entry.owner.lock() == sprite && entry.version == sprite->version) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = {};
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite->width, sprite->height);
    if (!texture) {
        Log::Error("sprite '" + sprite->path + "': cannot create a texture: " + SDL_GetError());
        // Removes the entry that the lookup above inserted, so the next Get tries again.
        entries_.erase(sprite.get());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, sprite->rgba().data(), sprite->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry = {sprite, sprite->version, texture};
    return texture;
}

void SdlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next element, so only the other branch advances.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
