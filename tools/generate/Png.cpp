/*
 * Wraps the canvas pixels in an SDL surface and has SDL_image save it to a custom stream whose
 * callbacks store into a byte vector. The callbacks reach that vector through a Sink kept in the
 * stream's user data, so the Sink must outlive the save.
 */
#include "tools/generate/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace generate {
namespace {

// An SDL_RWops that appends whatever is written to a byte vector.
struct Sink {
    std::vector<std::uint8_t>* bytes;
    Sint64 position = 0;
};

size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<Sink*>(ops->hidden.unknown.data1);
    size_t n = size * count;
    size_t end = static_cast<size_t>(sink->position) + n;
    // The vector only grows: writing 4 bytes at position 8 of 10 overwrites two and extends it to
    // 12. After a seek past the end, the gap is filled with zeros.
    if (end > sink->bytes->size()) sink->bytes->resize(end);
    std::memcpy(sink->bytes->data() + sink->position, data, n);
    sink->position = static_cast<Sint64>(end);
    return count;
}

Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* sink = static_cast<Sink*>(ops->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? sink->position
                                          : static_cast<Sint64>(sink->bytes->size());
    // A target before the start is refused and the position stays as it was.
    if (base + offset < 0) return -1;
    sink->position = base + offset;
    return sink->position;
}

Sint64 SinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<Sink*>(ops->hidden.unknown.data1)->bytes->size());
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int SinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
    // The surface borrows this memory without copying it. Declared first, the vector is destroyed
    // after the surface.
    std::vector<std::uint8_t> pixels = canvas.Rgba8();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.Width(), canvas.Height(), 32, canvas.Width() * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot wrap pixels in a surface: ") + SDL_GetError());

    std::vector<std::uint8_t> bytes;
    Sink sink{&bytes};
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) throw std::runtime_error(std::string("cannot allocate an SDL_RWops: ") + SDL_GetError());
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->size = SinkSize;
    ops->seek = SinkSeek;
    ops->read = SinkRead;
    ops->write = SinkWrite;
    ops->close = SinkClose;
    ops->hidden.unknown.data1 = &sink;
    // The final 1 hands the stream over to be closed, which runs SinkClose and frees it.
    if (IMG_SavePNG_RW(surface.get(), ops, 1) != 0)
        throw std::runtime_error(std::string("IMG_SavePNG: ") + IMG_GetError());
    return bytes;
}

}  // namespace generate
