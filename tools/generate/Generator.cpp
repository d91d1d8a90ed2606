/*
 * Turns one table entry into one or more files. Make picks a MakeFrom overload by the recipe's
 * type; that overload paints or synthesises the result, and the encoded bytes go to the output
 * folder, for pictures by way of SaveImage. A standard exception thrown on the way is rethrown
 * with the entry's path in front.
 */
#include "tools/generate/Generator.h"

#include <stdexcept>

#include "tools/generate/Painters.h"
#include "tools/generate/Png.h"

namespace generate {
namespace {

// The size test comes first because size() is unsigned: with a text shorter than the suffix the
// subtraction would wrap round to a huge offset.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Table mistakes are caught here rather than as a resource the game cannot resolve.
void RequireExtension(const std::string& path, const std::string& extension) {
    if (!EndsWith(path, extension)) throw std::runtime_error("the path must end in " + extension);
}

Wave Render(const Sound& sound, bool loop) {
    Wave wave(sound.seconds, loop);
    // Seeds follow the voices' positions, 1, 2, 3 and so on, so each run repeats them; inserting a
    // voice shifts the seeds of those after it.
    std::uint32_t seed = 1;
    for (const Voice& voice : sound.voices) wave.Add(voice, seed++);
    return wave;
}

}  // namespace

void Generator::Make(const Asset& asset) {
    try {
        std::visit([&](const auto& recipe) { MakeFrom(asset.path, recipe); }, asset.recipe);
    } catch (const std::exception& e) {
        throw std::runtime_error(asset.path + ": " + e.what());
    }
}

// Takes recipes whose Draw needs nothing but the recipe. The non-template overloads win on an
// exact match, so a new recipe type without its own overload lands here and must have a matching
// Draw.
template <class Recipe>
void Generator::MakeFrom(const std::string& path, const Recipe& recipe) {
    SaveImage(path, Draw(recipe));
}

void Generator::MakeFrom(const std::string& path, const Orb& recipe) { SaveImage(path, Draw(recipe, glyphs_)); }

void Generator::MakeFrom(const std::string& path, const Badge& recipe) { SaveImage(path, Draw(recipe, glyphs_)); }

void Generator::MakeFrom(const std::string& path, const Icon& recipe) { SaveImage(path, Draw(recipe, glyphs_)); }

void Generator::MakeFrom(const std::string& path, const Character& recipe) {
    if (path.find('.') != std::string::npos) throw std::runtime_error("a character's path is the folder of its frames");
    // Frame numbers start at 1: the clip "Walk" under the path "hero" begins with hero/Walk_1.png.
    // A clip without frames writes nothing and is not an error.
    for (const Clip& clip : recipe.clips) {
        for (size_t i = 0; i < clip.frames.size(); ++i)
            SaveImage(path + "/" + clip.name + "_" + std::to_string(i + 1) + ".png", DrawFrame(recipe, clip.frames[i]));
    }
}

void Generator::MakeFrom(const std::string& path, const EffectFrames& recipe) {
    if (path.find('.') != std::string::npos) throw std::runtime_error("an effect's path is the prefix of its frames");
    if (recipe.frames < 1) throw std::runtime_error("an effect needs at least one frame");
    for (int i = 0; i < recipe.frames; ++i) SaveImage(path + "_" + std::to_string(i + 1) + ".png", DrawFrame(recipe, i));
}

void Generator::MakeFrom(const std::string& path, const Sound& recipe) {
    RequireExtension(path, ".wav");
    output_.Write(path, Render(recipe, false).EncodeWav());
}

void Generator::MakeFrom(const std::string& path, const Tune& recipe) {
    RequireExtension(path, ".wav");
    // A tune is first arranged into something Render accepts, then takes the same route as a
    // sound, but with looping on.
    output_.Write(path, Render(Arrange(recipe), true).EncodeWav());
}

void Generator::MakeFrom(const std::string& path, const AdFrames& recipe) {
    if (path.find('.') != std::string::npos) throw std::runtime_error("an ad's path is the prefix of its frames");
    if (recipe.frames < 1) throw std::runtime_error("an ad needs at least one frame");
    for (int i = 0; i < recipe.frames; ++i) SaveImage(path + "_" + std::to_string(i + 1) + ".png", DrawFrame(recipe, i));
}

void Generator::SaveImage(const std::string& path, const Canvas& canvas) {
    RequireExtension(path, ".png");
    output_.Write(path, EncodePng(canvas));
}

}  // namespace generate
