/*
 * Reads and writes text through SDL's clipboard while video runs, and through a string held in the
 * object otherwise.
 */
#include "engine/backends/sdl/SdlClipboard.h"

#include <SDL.h>

namespace engine {

std::string SdlClipboard::GetText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return local_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlClipboard::SetText(const std::string& utf8) {
    // Stored in both cases, so the text outlives a video shutdown.
    local_ = utf8;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(utf8.c_str());
}

}  // namespace engine
