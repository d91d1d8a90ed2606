/*
 * Checks the text form of packets in both directions without any network. Fixed strings go through
 * the Socket.IO parser, the Engine.IO handshake parser and the payload splitter, and the encoders'
 * output is compared character by character. Input outside the grammar must give an empty result,
 * so a caller tests the result before using it.
 */
#include <gtest/gtest.h>

#include "plugins/socketio/client/EngineIOPacket.h"

namespace Quillmoor::Networking::test {
namespace {

using Type = SocketIOPacket::Type;

// Reads from left to right: type digit, attachment count with "-", namespace with ",", ack id,
// JSON. So 212["ev"] is type 2 with ack 12, and 51-[...] is type 5 with one attachment.
TEST(EngineIOPacketTest, SocketIOPacketsOfTheGrammar) {
    struct Case {
        const char* text;
        Type type;
        const char* nsp;
        std::int64_t ack;  // -1: none
        const char* json;  // nullptr: none
    } cases[] = {
        {"0", Type::Connect, "/", -1, nullptr},
        {R"(0{"sid":"x"})", Type::Connect, "/", -1, R"({"sid":"x"})"},
        {"1", Type::Disconnect, "/", -1, nullptr},
        {R"(2["ev","a",1])", Type::Event, "/", -1, R"(["ev","a",1])"},
        {R"(212["ev"])", Type::Event, "/", 12, R"(["ev"])"},
        {R"(2/admin,3["ev"])", Type::Event, "/admin", 3, R"(["ev"])"},
        {R"(37[])", Type::Ack, "/", 7, "[]"},
        {R"(4{"message":"Not authorized"})", Type::ConnectError, "/", -1, R"({"message":"Not authorized"})"},
        {R"(51-["ev",{"_placeholder":true,"num":0}])", Type::BinaryEvent, "/", -1, R"(["ev",{"_placeholder":true,"num":0}])"},
    };
    for (const auto& c : cases) {
        auto packet = EngineIOPacket::ParseSocketIO(c.text);
        // Stops at the first refused text, because the lines below dereference the packet.
        ASSERT_TRUE(packet) << c.text;
        EXPECT_EQ(packet->type, c.type) << c.text;
        EXPECT_EQ(packet->nsp, c.nsp) << c.text;
        EXPECT_EQ(packet->ackId.value_or(-1), c.ack) << c.text;
        EXPECT_EQ(packet->data.has_value(), c.json != nullptr) << c.text;
        if (c.json) {
            // Compares parsed values, so spacing and key order do not matter.
            EXPECT_EQ(*packet->data, Json::parse(c.json)) << c.text;
        }
    }
}

// Among these, 2/admin["ev"] lacks the comma after the namespace, 5["ev"] the attachment count and
// 3[] the ack id. The last has a 16-digit ack id, refused although it would fit in 64 bits.
TEST(EngineIOPacketTest, PacketsOutsideTheGrammarAreRefused) {
    for (const char* text : {"", "7", "x", "2", "2{}", "2[]", "2[{}]", "2[\"ev\"", "3[]", "0[]", "4", "5[\"ev\"]", "2/admin[\"ev\"]",
                             "21234567890123456[\"ev\"]"})
        EXPECT_FALSE(EngineIOPacket::ParseSocketIO(text)) << text;
}

TEST(EngineIOPacketTest, HandshakeAndPayloads) {
    auto handshake = EngineIOPacket::ParseHandshake(R"({"sid":"abc","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->sid, "abc");
    EXPECT_EQ(handshake->pingInterval.count(), 300);
    EXPECT_EQ(handshake->pingTimeout.count(), 200);
    for (const char* bad : {"", "{}", R"({"sid":""})", R"({"sid":5})", "[1]", "{not json"}) EXPECT_FALSE(EngineIOPacket::ParseHandshake(bad)) << bad;
    // The literals are split because a hex escape takes every hex digit after it: "\x1e2" would be
    // one escape, not a separator followed by 2.
    auto packets = EngineIOPacket::SplitPayload("42[\"a\"]\x1e" "2\x1e" "6");
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0], "42[\"a\"]");
    EXPECT_EQ(packets[2], "6");
    // Engine.IO message 4, Socket.IO event 2, then ack id 4 give the prefix 424; an ack has type
    // 3, hence 434.
    EXPECT_EQ(EngineIOPacket::EncodeEvent(Json::array({"ev", "x"}), 4), "424[\"ev\",\"x\"]");
    EXPECT_EQ(EngineIOPacket::EncodeAck(4, Json::array({1})), "434[1]");
}

}  // namespace
}  // namespace Quillmoor::Networking::test
