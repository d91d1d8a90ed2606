// The room servers a build knows ("Data/ServerData"): the log settings, which server type to use,
// the JSON flavour of payloads, and one entry per server type. LANEFALL_ROOM_SERVER_URL
// ("ws://host:port", "http://host:port") replaces the chosen entry's host and port.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "protocol/room/Enumerators.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct ServerData {
    struct HostInfo {
        ServerType type = ServerType::Local;
        // Scheme and host name, without the port: "ws://127.0.0.1".
        std::string host;
        std::int32_t port = 0;
        bool encryption = false;
        bool reconnection = false;
        TransportType transportType = TransportType::Polling;
        ClientLogLevel logLevel = ClientLogLevel::All;

        // "{host}:{port}".
        std::string Address() const { return host + ":" + std::to_string(port); }

        static constexpr auto Fields() {
            return std::tuple{RecordField{"type", &HostInfo::type}, RecordField{"host", &HostInfo::host},
                              RecordField{"port", &HostInfo::port}, RecordField{"encryption", &HostInfo::encryption},
                              RecordField{"reconnection", &HostInfo::reconnection},
                              RecordField{"transportType", &HostInfo::transportType}, RecordField{"logLevel", &HostInfo::logLevel}};
        }
    };

    LogLevel logLevel = LogLevel::Error;
    LogType logType = LogType::Console;
    ServerType serverType = ServerType::Development;
    SerializationToolType serializationTool = SerializationToolType::BasicJson;
    std::vector<HostInfo> servers;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"logLevel", &ServerData::logLevel}, RecordField{"logType", &ServerData::logType},
                          RecordField{"serverType", &ServerData::serverType},
                          RecordField{"serializationTool", &ServerData::serializationTool},
                          RecordField{"servers", &ServerData::servers}};
    }

    // The first entry of `servers` whose type is `serverType`; an empty entry (no host, port 0,
    // every flag off) when none is.
    HostInfo GetHost() const;

    static constexpr const char* kResourcePath = "Data/ServerData";
    static constexpr const char* kUrlVariable = "LANEFALL_ROOM_SERVER_URL";

    // Reads the JSON text of the resource; throws as Tools::Deserialize does.
    static ServerData Parse(std::string_view json);
    // The "Data/ServerData" resource of the current world, or a fresh record (logged) when it is
    // missing or does not parse.
    static ServerData Load();
    // `host` with its scheme, host name and port taken from a URL; nothing for a URL that is not
    // scheme://host:port (a path or query after it is refused too).
    static std::optional<HostInfo> WithUrl(HostInfo host, std::string_view url);
    // GetHost with LANEFALL_ROOM_SERVER_URL applied when it is set (a malformed one is logged and
    // ignored).
    HostInfo GetHostWithOverride() const;
};

}  // namespace Quillmoor::Networking
