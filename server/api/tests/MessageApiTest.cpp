/*
 * Sends and reads messages through a test server, and also covers the online flag, event records
 * and two unsupported calls. Each test has three players, so that one can send, one receive and
 * one stand outside. The fixture wraps the send and read calls and can reduce a message list to
 * its texts for comparison. The limits are cut to 20 bytes and 3 global messages, so a handful of
 * short messages is enough to reach them.
 */
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

class MessageApiTest : public BackendTest {
protected:
    static void Limits(ServerSettings& s, nlohmann::ordered_json&) {
        s.messages.maxBytes = 20;
        s.messages.globalCount = 3;
    }
    // The server is declared first and so is running before NewPlayer and UserId are called on it.
    MessageApiTest() : server(Limits), ann(server.NewPlayer("ann")), bob(server.NewPlayer("bob")),
                       cid(server.NewPlayer("cid")), bobId(server.UserId("bob")) {}

    // Global messages leave the target empty; Direct ones need the receiver's user id.
    json Send(const std::string& token, const std::string& text, const std::string& type, const std::string& target = "") {
        return server.Call("SendMessage", {{"token", token}, {"message", text}, {"targetType", type}, {"target", target}});
    }
    // The answer's data holds three lists, Global, Direct and System, as the token's player sees
    // them.
    json Messages(const std::string& token) { return server.Call("GetMessages", {{"token", token}})["data"]; }
    static std::vector<std::string> Texts(const json& list) {
        std::vector<std::string> texts;
        for (const json& m : list) texts.push_back(m["Message"]);
        return texts;
    }

    TestServer server{GetParam()};
    std::string ann, bob, cid, bobId;
};

TEST_P(MessageApiTest, SendAnswersTheStoredMessage) {
    // A fixed clock lets CreateDate be compared exactly.
    server.now = 1'900'000'123;
    const json sent = Send(ann, "  hello all ", "Global");
    ASSERT_EQ(sent["status"], true) << sent.dump();
    const json m = sent["data"]["messageData"];
    EXPECT_GT(m["Id"].get<long long>(), 0);
    EXPECT_EQ(m["SenderName"], "ann");
    EXPECT_EQ(m["Sender"], server.UserId("ann"));
    // The spaces around the text are gone: the stored message is the trimmed one.
    EXPECT_EQ(m["Message"], "hello all");
    EXPECT_EQ(m["Target"], "");
    EXPECT_EQ(m["TargetType"], "Global");
    EXPECT_EQ(m["CreateDate"], 1'900'000'123);
    // Another player reads back the very object the sender was given, field for field.
    EXPECT_EQ(Messages(cid)["Global"][0], m);
}

TEST_P(MessageApiTest, DirectMessagesReachOnlySenderAndReceiver) {
    ASSERT_EQ(Send(ann, "psst bob", "Direct", bobId)["status"], true);
    ASSERT_EQ(Send(ann, "hi everyone", "Global")["status"], true);
    for (const std::string& token : {ann, bob}) {
        const json d = Messages(token);
        EXPECT_EQ(Texts(d["Direct"]), std::vector<std::string>{"psst bob"});
        EXPECT_EQ(d["Direct"][0]["Target"], bobId);
        EXPECT_EQ(Texts(d["Global"]), std::vector<std::string>{"hi everyone"});
    }
    // Cid is neither sender nor receiver, so the direct message must not show up here.
    EXPECT_TRUE(Messages(cid)["Direct"].empty());
}

TEST_P(MessageApiTest, GlobalAnswersTheLatestInOrder) {
    // Four messages against a limit of three: "one" drops out and the rest stay oldest first.
    for (const char* text : {"one", "two", "three", "four"}) ASSERT_EQ(Send(bob, text, "Global")["status"], true);
    EXPECT_EQ(Texts(Messages(ann)["Global"]), (std::vector<std::string>{"two", "three", "four"}));
}

TEST_P(MessageApiTest, BadMessagesAreRefused) {
    struct Case { std::string text, type, target, reason; };
    // Three spaces count as empty because the text is trimmed, and 21 bytes is one over the limit.
    // An empty target is not an id at all, while "1" and "9999" are well formed but belong to no
    // player who can receive messages.
    const Case cases[] = {
        {"   ", "Global", "", "the message is empty"},
        {std::string(21, 'x'), "Global", "", "the message is too long"},
        {"bell\a", "Global", "", "the message has control characters"},
        {"hi", "System", "", "only the operator sends system messages"},
        {"hi", "Unknown", "", "unknown message target type"},
        {"hi", "Direct", "", "target is not a user id"},
        {"hi", "Direct", "1", "unknown target player"},
        {"hi", "Direct", "9999", "unknown target player"},
        {"hi", "Direct", server.UserId("ann"), "a direct message needs another player"},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(ann, c.text, c.type, c.target)["data"], c.reason) << c.text;
    // Ann sent all of them and a sender sees her own messages, so any that had been stored would
    // appear in her lists.
    const json d = Messages(ann);
    EXPECT_TRUE(d["Global"].empty() && d["Direct"].empty() && d["System"].empty());
}

TEST_P(MessageApiTest, SystemMessagesComeFromTheOperator) {
    // Goes straight to the server object, since SendMessage refuses the System type from players.
    server.server().messages().AddSystem("Restart at noon");
    const json system = Messages(bob)["System"];
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0]["SenderName"], "Lanefall");
    // No user stands behind a system message, so the sender id is empty and only the name is
    // filled.
    EXPECT_EQ(system[0]["Sender"], "");
    EXPECT_EQ(system[0]["TargetType"], "System");
}

TEST_P(MessageApiTest, OnlineStatusIsStored) {
    // Setting true first and then false shows the flag moving both ways, whatever value it started
    // with.
    for (bool online : {true, false}) {
        ASSERT_EQ(server.Call("SetOnlineStatus", {{"token", ann}, {"online", online}})["status"], true);
        soci::session sql(server.server().database().pool());
        // Starts at -1 so that a query finding no row cannot pass for "offline".
        int flag = -1;
        sql << "SELECT p.online FROM profiles p JOIN users u ON u.id = p.user_id WHERE u.username = 'ann'",
            soci::into(flag);
        EXPECT_EQ(flag, online ? 1 : 0);
    }
    // The flag must be a JSON boolean; a string is refused.
    EXPECT_EQ(server.Call("SetOnlineStatus", {{"token", ann}, {"online", "yes"}})["status"], false);
}

TEST_P(MessageApiTest, EventsAreRecordedAndCheckedCallsStayUnsupported) {
    // additionalData is JSON written as text, so the server has to parse it to find the broken one
    // below.
    const json ok = server.Call("RegisterEvent", {{"token", ann}, {"type", "Menu"}, {"actionType", "FindMatch"},
                                                  {"additionalData", R"({"mode":"Pvp"})"}});
    EXPECT_EQ(ok["status"], true) << ok.dump();
    EXPECT_EQ(server.Call("RegisterEvent", {{"token", ann}, {"type", "Menu"}, {"actionType", "FindMatch"},
                                            {"additionalData", "{broken"}})["data"],
              "additionalData is not JSON");
    // "null" is valid JSON, which leaves the space in the type as the only fault.
    EXPECT_EQ(server.Call("RegisterEvent", {{"token", ann}, {"type", "Me nu"}, {"actionType", "FindMatch"},
                                            {"additionalData", "null"}})["data"],
              "type is not a name");
    // These calls answer status false even with a valid token.
    for (const char* api : {"UpdateLeaderboardValue", "ReviewApp"})
        EXPECT_EQ(server.Call(api, {{"token", ann}})["status"], false) << api;
}

// Without this line the TEST_P bodies above would have no values to run with.
INSTANTIATE_TEST_SUITE_P(Db, MessageApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
