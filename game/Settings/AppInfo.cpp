/*
 * Turns JSON text into an AppInfo through the shared serializer, and binds three JSON names to
 * their members in one table built on first use.
 */
#include "game/Settings/AppInfo.h"

#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall {

ParseResult<AppInfo> AppInfo::FromJson(std::string_view text) { return JsonSerializer::Deserialize<AppInfo>(text); }

const JsonFields<AppInfo>& AppInfo::Fields() {
    static const JsonFields<AppInfo> fields{
        {"version", &AppInfo::version},
        {"builtType", &AppInfo::builtType},
        {"buildAuthor", &AppInfo::buildAuthor},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
