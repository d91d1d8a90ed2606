#include "game/Settings/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

#include "game/Model/Json/JsonSerializer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::Settings {

namespace {

constexpr const char* kResource = "Data/Settings";

struct Cache {
    std::mutex mutex;
    bool fileRead = false;
    JsonNode file = JsonNode::object();
    // Answers already given (and Set values). Get hands out copies: Reload and Set on another thread
    // free these strings, so no reference to them may leave the lock.
    std::map<std::string, std::string, std::less<>> values;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Without a current world there is nothing to read yet: stay unread and try again next time.
void ReadFile(Cache& cache) {
    if (cache.fileRead || !engine::World::HasCurrent()) return;
    cache.fileRead = true;
    auto asset = engine::World::Current().resources().Load<engine::TextAsset>(kResource);
    if (!asset) {
        engine::Log::Error(std::string("settings resource \"") + kResource + "\" is missing");
        return;
    }
    auto parsed = JsonSerializer::Parse(asset->text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error(std::string("settings resource \"") + kResource + "\" is not a JSON object" +
                           (parsed ? "" : ": " + parsed.error));
        return;
    }
    cache.file = std::move(*parsed);
}

std::string FileValue(const JsonNode& file, std::string_view key) {
    auto found = file.find(std::string(key));
    if (found == file.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : JsonSerializer::Dump(*found);
}

}  // namespace

std::string EnvironmentVariableName(std::string_view key) {
    std::string name = "LANEFALL_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        bool wordStart = i > 0 && std::isupper(c) &&
                         (std::islower(static_cast<unsigned char>(key[i - 1])) || std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) name += '_';
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

std::string Get(std::string_view key) {
    auto& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.values.find(key); found != cache.values.end()) return found->second;
    bool worldPresent = engine::World::HasCurrent();
    ReadFile(cache);
    std::string value;
    if (const char* env = std::getenv(EnvironmentVariableName(key).c_str())) value = env;
    else value = FileValue(cache.file, key);
    // An answer given before any world existed is not kept: the file may still supply it later.
    if (!worldPresent) return value;
    return cache.values.emplace(std::string(key), std::move(value)).first->second;
}

void Reload() {
    auto& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.fileRead = false;
    cache.file = JsonNode::object();
    cache.values.clear();
}

void Set(std::string_view key, std::string value) {
    auto& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace Quillmoor::Lanefall::Settings
