// The local-data decoder: localData.dat's text through the data manager's reading (Base64, the
// AES cipher under the deployed localDataKey, then the LocalData record), and the same input taken as
// the deciphered JSON text, since random bytes almost never decipher. A record it reads must be
// written and read back to an equal record. Nothing may throw but the Base64 refusal the data
// manager catches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Model/Json/JsonSerializer.h"
#include "game/Model/LocalData.h"
#include "game/Settings/Settings.h"
#include "game/Tools/InternalTools.h"

using namespace Quillmoor::Lanefall;

namespace {

const std::string& LocalDataKey() {
    static const std::string key = [] {
        // Damaged files are logged as errors; thousands a second drown the report.
        engine::Log::SetLevel(engine::LogLevel::None);
        auto* world = new engine::World();
        world->MakeCurrent();
        world->resources().Mount(LANEFALL_RESOURCES_DIR);
        std::string text = Settings::Get("localDataKey");
        if (text.empty()) std::abort();
        return text;
    }();
    return key;
}

void ReadRecord(std::string_view json) {
    const ParseResult<LocalData> data = JsonSerializer::Deserialize<LocalData>(json);
    if (!data) return;
    const ParseResult<LocalData> again = JsonSerializer::Deserialize<LocalData>(JsonSerializer::Serialize(*data));
    if (!again || !(*again == *data)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::optional<std::string> plain;
    try {
        plain = Helpers::InternalTools::Decrypt(text, LocalDataKey());
    } catch (const std::invalid_argument&) {
    }
    if (plain) ReadRecord(*plain);
    ReadRecord(text);
    return 0;
}
