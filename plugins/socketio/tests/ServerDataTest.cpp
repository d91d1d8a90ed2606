/*
 * Checks how the server list is read and how a host is chosen from it. The list's server type
 * selects an entry, and an environment variable can then replace that entry's host and port. The
 * packaged JSON file is used as shipped, so changing its local address breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "plugins/socketio/ServerData.h"

namespace Quillmoor::Networking::test {
namespace {

// The directory is a macro set by the build. If the file cannot be opened, Parse gets an empty
// text.
ServerData Packaged() {
    std::ifstream in(std::string(LANEFALL_RESOURCES_DIR) + "/Data/ServerData.json");
    std::stringstream text;
    text << in.rdbuf();
    return ServerData::Parse(text.str());
}

TEST(ServerDataTest, ThePackagedListPointsAtTheLocalRoomServer) {
    ServerData data = Packaged();
    auto host = data.GetHost();
    EXPECT_EQ(host.type, ServerType::Local);
    // The room server's default port (server/rooms/src/Settings.js).
    EXPECT_EQ(host.Address(), "ws://127.0.0.1:3000");
    EXPECT_EQ(host.transportType, TransportType::WebSocket);
}

TEST(ServerDataTest, GetHostTakesTheFirstEntryOfTheTypeOrAnEmptyOne) {
    ServerData data;
    EXPECT_EQ(data.serverType, ServerType::Development);
    EXPECT_EQ(data.logLevel, LogLevel::Error);
    EXPECT_EQ(data.serializationTool, SerializationToolType::BasicJson);
    ServerData::HostInfo local{ServerType::Local, "ws://a", 1}, first{ServerType::Development, "ws://b", 2}, second{ServerType::Development, "ws://c", 3};
    first.encryption = true;
    data.servers = {local, first, second};
    EXPECT_EQ(data.GetHost().Address(), "ws://b:2");
    data.serverType = ServerType::Production;
    auto none = data.GetHost();
    EXPECT_EQ(none.host, "");
    EXPECT_EQ(none.port, 0);
    EXPECT_FALSE(none.encryption || none.reconnection);
}

TEST(ServerDataTest, TheUrlOverrideReplacesHostAndPort) {
    ServerData::HostInfo base{ServerType::Local, "ws://127.0.0.1", 3000};
    base.encryption = true;
    struct Case {
        const char* url;
        // A port is required and must lie within 1 to 65535; one trailing slash is dropped, but a
        // longer path is refused.
        const char* address;  // nullptr: refused
    } cases[] = {{"ws://rooms.example:4000", "ws://rooms.example:4000"}, {"http://10.0.0.2:80/", "http://10.0.0.2:80"},
                 {"ws://host", nullptr}, {"rooms:3000", nullptr}, {"ftp://h:1", nullptr}, {"ws://h:0", nullptr},
                 {"ws://h:70000", nullptr}, {"ws://h:30x0", nullptr}, {"ws://h:3000/socket.io", nullptr}};
    for (const auto& c : cases) {
        auto host = ServerData::WithUrl(base, c.url);
        if (!c.address) {
            EXPECT_FALSE(host) << c.url;
            continue;
        }
        ASSERT_TRUE(host) << c.url;
        EXPECT_EQ(host->Address(), c.address);
        // Only the address changes: the base entry's other settings, such as encryption, are
        // carried over.
        EXPECT_TRUE(host->encryption);
    }
    ServerData data = Packaged();
    setenv(ServerData::kUrlVariable, "ws://127.0.0.1:4567", 1);
    EXPECT_EQ(data.GetHostWithOverride().Address(), "ws://127.0.0.1:4567");
    setenv(ServerData::kUrlVariable, "garbage", 1);
    // A refused override falls back to the packaged address.
    EXPECT_EQ(data.GetHostWithOverride().Address(), "ws://127.0.0.1:3000");
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    unsetenv(ServerData::kUrlVariable);
    EXPECT_EQ(data.GetHostWithOverride().Address(), "ws://127.0.0.1:3000");
}

}  // namespace
}  // namespace Quillmoor::Networking::test
