// A world with the render types registered, a 800x600 screen, and a scratch resource folder the
// test writes PNG sprites into (removed afterwards).
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"

namespace engine::test {

struct RenderTestWorld {
    World world;
    std::filesystem::path root;

    RenderTestWorld() {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("lanefall-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        world.resources().Mount(root);
        RegisterRenderTypes(world);
        Screen& screen = world.Subsystem<Screen>();
        screen.width = 800;
        screen.height = 600;
    }
    ~RenderTestWorld() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes a solid `width` x `height` PNG at resource path `path`.
    void WritePng(const std::string& path, int width, int height, SDL_Color c) {
        std::filesystem::path file = root / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Builds `json` as a template (throws DataError like a template file) and instantiates it.
    GameObject* Instantiate(const Json& json) {
        TemplateLoader loader(world.components(), &world.resources());
        auto prototype = loader.LoadObject(json, "test");
        return world.Instantiate(*prototype);
    }

    // Runs frames of `seconds` each.
    void Run(int frames, float seconds) {
        world.time().SetFixedStep(seconds);
        for (int i = 0; i < frames; ++i) world.Tick(seconds);
    }
};

}  // namespace engine::test
