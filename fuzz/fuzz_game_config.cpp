// The game-configuration loader on any text: it parses, reads every record strictly and checks that
// every id resolves, and answers a configuration or an error naming the path; it never throws. A
// configuration it accepts must answer its own lookups and load again from the text it writes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/Model/GameConfigLoader.h"

using namespace Quillmoor::Lanefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const GameConfigLoader::Result result = GameConfigLoader::FromText(text);
    // Exactly one of the two is set.
    if (static_cast<bool>(result.config) == !result.error.empty()) std::abort();
    if (!result.config) return 0;
    for (const CharacterInfoConfig& character : result.config->characters)
        if (!result.config->GetCharacterConfigById(character.id)) std::abort();
    const std::string written = result.config->ToJson();
    const GameConfigLoader::Result again = GameConfigLoader::FromText(written);
    if (!again.config) {
        std::fprintf(stderr, "written configuration refused: %s\n%s\n", again.error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
