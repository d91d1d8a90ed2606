// Build information, read at start-up from the "appInfo" resource (JSON with the three fields).
// The defaults apply only to a record built in code.
#pragma once
#include <string>
#include <string_view>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Json/ParseResult.h"

namespace Quillmoor::Lanefall {

struct AppInfo {
    // Compared with the configuration's appVersion.
    std::string version = "0.0.0000";
    std::string builtType = "release";
    // Who made the build; never shown.
    std::string buildAuthor = "Edith Marlowe";

    // "Build: <builtType>" and "Version: <version>" on two lines.
    std::string ToString() const { return "Build: " + builtType + "\nVersion: " + version; }

    static ParseResult<AppInfo> FromJson(std::string_view text);
    static const JsonFields<AppInfo>& Fields();
};

}  // namespace Quillmoor::Lanefall
