/*
 * Loads the server list and works out which room server to use. Load reads the resource through
 * Parse and falls back to a default record, so its callers need not handle a parse error.
 * GetHostWithOverride starts from the entry GetHost selects and lets WithUrl replace its address
 * when the environment variable is set.
 */
#include "plugins/socketio/ServerData.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "plugins/socketio/Tools.h"

namespace Quillmoor::Networking {

ServerData::HostInfo ServerData::GetHost() const {
    for (const auto& entry : servers)
        if (entry.type == serverType) return entry;
    // The wanted type is kept, so the result still tells which one had no entry; its empty host
    // marks it as not found.
    HostInfo empty;
    empty.type = serverType;
    return empty;
}

// The flavour is fixed, because serializationTool is itself part of this text and is unknown until
// it has been read.
ServerData ServerData::Parse(std::string_view json) { return Tools::Deserialize<ServerData>(json, SerializationToolType::FullJson); }

ServerData ServerData::Load() {
    if (!engine::World::HasCurrent()) return {};
    auto asset = engine::World::Current().resources().Load<engine::TextAsset>(kResourcePath);
    if (!asset) {
        engine::Log::Error(std::string("[SocketIONetwork] no ") + kResourcePath + " resource");
        return {};
    }
    try {
        return Parse(asset->text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SocketIONetwork] ") + kResourcePath + " does not parse: " + e.what());
        return {};
    }
}

std::optional<ServerData::HostInfo> ServerData::WithUrl(HostInfo host, std::string_view url) {
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme != "ws" && scheme != "http" && scheme != "wss" && scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(schemeEnd + 3);
    // Drops a single trailing slash; any slash still left counts as a path and is refused below.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    auto colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || rest.find('/') != std::string_view::npos) return std::nullopt;
    std::string_view portText = rest.substr(colon + 1);
    // Five digits at most keep the sum below 100000, so it cannot overflow; the range check
    // follows the loop.
    if (portText.empty() || portText.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : portText) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port <= 0 || port > 65535) return std::nullopt;
    // The scheme stays in the host text, because Address() only appends the port.
    host.host = std::string(url.substr(0, schemeEnd + 3)) + std::string(rest.substr(0, colon));
    host.port = port;
    return host;
}

ServerData::HostInfo ServerData::GetHostWithOverride() const {
    HostInfo host = GetHost();
    const char* url = std::getenv(kUrlVariable);
    // A variable that is set but empty counts as not set and gives no warning.
    if (!url || !*url) return host;
    if (auto replaced = WithUrl(host, url)) return *replaced;
    engine::Log::Warning(std::string("[SocketIONetwork] ") + kUrlVariable + " is not scheme://host:port; ignored");
    return host;
}

}  // namespace Quillmoor::Networking
