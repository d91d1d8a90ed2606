// PNG encoding of a canvas through SDL_image, into memory so the output folder can skip files whose
// bytes did not change.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/generate/Canvas.h"

namespace generate {

// The canvas as PNG bytes (RGBA, 8 bits a channel). Throws std::runtime_error when SDL_image fails.
std::vector<std::uint8_t> EncodePng(const Canvas& canvas);

}  // namespace generate
