// Makes table entries: paints or synthesises each recipe and writes the result to the output folder.
#pragma once
#include <string>

#include "tools/generate/Asset.h"
#include "tools/generate/Glyphs.h"
#include "tools/generate/OutputFolder.h"

namespace generate {

class Generator {
public:
    Generator(OutputFolder& output, Glyphs& glyphs) : output_(output), glyphs_(glyphs) {}

    // Makes one entry; throws std::runtime_error naming the entry's path when anything fails.
    void Make(const Asset& asset);

private:
    template <class Recipe>
    void MakeFrom(const std::string& path, const Recipe& recipe);
    void MakeFrom(const std::string& path, const Orb& recipe);
    void MakeFrom(const std::string& path, const Badge& recipe);
    void MakeFrom(const std::string& path, const Icon& recipe);
    void MakeFrom(const std::string& path, const Character& recipe);
    void MakeFrom(const std::string& path, const EffectFrames& recipe);
    void MakeFrom(const std::string& path, const Sound& recipe);
    void MakeFrom(const std::string& path, const Tune& recipe);
    void MakeFrom(const std::string& path, const AdFrames& recipe);
    void SaveImage(const std::string& path, const Canvas& canvas);

    OutputFolder& output_;
    Glyphs& glyphs_;
};

}  // namespace generate
