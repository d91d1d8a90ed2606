// JSON for data files: nlohmann::json underneath (the whole library: include this only where Json
// values are built or walked), plus the checked JsonReader and DataError.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
