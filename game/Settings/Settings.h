// Deployment settings: the "Data/Settings" resource (a JSON object), where every key can be
// overridden by the environment variable LANEFALL_<KEY_IN_UPPER_SNAKE_CASE> (apiEndpointUrl by
// LANEFALL_API_ENDPOINT_URL). Read once from the current World's resources, then cached.
#pragma once
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Settings {

// The setting's text (numbers and booleans as their JSON text); empty for an unknown key. A copy,
// so it stays valid whatever Reload or Set do afterwards, on any thread.
std::string Get(std::string_view key);
// Forgets the cache and every Set, so the next Get reads the resource and the environment again.
void Reload();
// Replaces one setting until the next Reload (tests).
void Set(std::string_view key, std::string value);
// "LANEFALL_" + the key in upper snake case.
std::string EnvironmentVariableName(std::string_view key);

}  // namespace Quillmoor::Lanefall::Settings
