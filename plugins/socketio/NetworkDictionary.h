// Room parameters: text keys to any JSON value. Maps travel only in the FullJson flavour.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillmoor::Networking {

using Json = nlohmann::ordered_json;
using NetworkDictionary = std::map<std::string, Json>;

}  // namespace Quillmoor::Networking
