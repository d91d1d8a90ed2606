// lanefall_generate OUTDIR [FONT]: writes every generated sprite and sound under OUTDIR (a resource
// root mounted beside resources/). Output is the same bytes on every run; unchanged files are not
// rewritten and files no entry produces any more are removed. Exits non-zero on any failure.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "tools/generate/Generator.h"

namespace {

int Run(const char* outDir, const char* fontFile) {
    using namespace generate;
    const auto begin = std::chrono::steady_clock::now();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "lanefall_generate: SDL_image has no PNG support: %s\n", IMG_GetError());
        return 1;
    }
    // The font first: a missing font should fail before anything is written.
    Glyphs glyphs(fontFile);
    OutputFolder output(outDir);
    Generator generator(output, glyphs);
    for (const Asset& asset : AssetTable()) generator.Make(asset);
    int removed = output.RemoveStale({".png", ".wav"});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("lanefall_generate: %d files (%d changed, %d stale removed), %.2f MB, %.2f s\n", output.FilesWritten(),
                output.FilesChanged(), removed, output.BytesWritten() / 1048576.0, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: lanefall_generate OUTDIR [FONT]\n");
        return 2;
    }
    int status = 1;
    try {
        status = Run(argv[1], argc == 3 ? argv[2] : LANEFALL_DEFAULT_FONT);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanefall_generate: %s\n", e.what());
    }
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    return status;
}
