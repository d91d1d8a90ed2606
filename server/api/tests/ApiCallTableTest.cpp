// The server held to the protocol's call table: every call the table offers is served, refuses to
// run without a valid token when its payload is led by one, requires exactly the table's request
// members, and answers records with the table's answer members.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "protocol/api/ApiCalls.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;
using Protocol::AnswerShape;
using Protocol::ApiCallInfo;
using Protocol::kApiCalls;
using Names = std::set<std::string>;

Names NamesOf(Protocol::FieldNames names) { return Names(names.begin(), names.end()); }

// The member a refusal "<prefix><member><suffix>" names, or nothing.
std::string MemberNamed(const std::string& reason, std::string_view prefix, std::string_view suffix) {
    if (reason.rfind(prefix, 0) != 0 || reason.size() < prefix.size() + suffix.size()) return {};
    if (reason.compare(reason.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    return reason.substr(prefix.size(), reason.size() - prefix.size() - suffix.size());
}

class ApiCallTableTest : public ::testing::Test {
protected:
    // What probing one call found: the members the server asked for, and its last answer.
    struct Probe {
        Names required;
        json answer;
    };

    // The server's handlers read their members by name in code, so the names are learned by asking:
    // the call starts with no members, and every "missing field" refusal adds the member it names
    // (a type refusal changes its value) until the server stops asking. Values that make the call
    // succeed are taken from `samples` when known, so that its answer can be looked at too.
    Probe ProbeCall(const ApiCallInfo& info, const std::string& player) {
        const std::string token = server.NewPlayer(player);
        const std::map<std::string, json> samples = {
            {"token", token},
            {"type", "Training"},
            {"status", "Begins"},
            {"players", json::array({server.UserId(player), "1"}).dump()},
            {"message", "hello"},
            {"targetType", "Global"},
        };
        Probe probe;
        // A call without members gets no payload, as the client sends it.
        nlohmann::ordered_json data = info.request.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::object();
        for (int round = 0; round < 20; ++round) {
            probe.answer = server.Call(std::string(info.name), data);
            const std::string reason = probe.answer["status"] == false && probe.answer["data"].is_string()
                                           ? probe.answer["data"].get<std::string>()
                                           : std::string();
            if (const std::string member = MemberNamed(reason, "missing field ", ""); !member.empty()) {
                probe.required.insert(member);
                const auto sample = samples.find(member);
                data[member] = sample != samples.end() ? sample->second : json("");
            } else if (const std::string text = MemberNamed(reason, "field ", " must be a string"); !text.empty()) {
                data[text] = "";
            } else if (const std::string number = MemberNamed(reason, "field ", " must be a 32-bit integer"); !number.empty()) {
                data[number] = 0;
            } else if (const std::string flag = MemberNamed(reason, "field ", " must be true or false"); !flag.empty()) {
                data[flag] = false;
            } else {
                return probe;
            }
        }
        ADD_FAILURE() << info.name << " kept refusing its members: " << probe.answer.dump();
        return probe;
    }

    TestServer server;
};

TEST_F(ApiCallTableTest, EveryCallOfTheTableIsDispatchedInTheTablesOrder) {
    const auto& calls = server.server().dispatcher().calls();
    ASSERT_EQ(calls.size(), std::size(kApiCalls));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].api, kApiCalls[i].name);
        EXPECT_EQ(calls[i].needsToken, kApiCalls[i].NeedsToken()) << kApiCalls[i].name;
    }
}

TEST_F(ApiCallTableTest, TokenLedCallsRefuseToRunWithoutAValidToken) {
    const std::string token = server.NewPlayer("holder");
    struct Case {
        nlohmann::ordered_json data;
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "data must be an object"},
        {nlohmann::ordered_json::object(), "missing field token"},
        {{{"token", nullptr}}, "invalid token"},
        {{{"token", ""}}, "invalid token"},
        {{{"token", token + "x"}}, "invalid token"},
        {{{"token", 7}}, "field token must be a string"},
    };
    int checked = 0;
    for (const ApiCallInfo& info : kApiCalls) {
        if (!info.offered || !info.NeedsToken()) continue;
        ++checked;
        for (const Case& c : cases) {
            const json answer = server.Call(std::string(info.name), c.data);
            EXPECT_EQ(answer["status"], false) << info.name << " " << c.data.dump();
            EXPECT_EQ(answer["data"], c.reason) << info.name << " " << c.data.dump();
        }
    }
    EXPECT_GT(checked, 0);
    // The refusals left the holder's session as it was.
    EXPECT_EQ(server.UserData(token)["status"], true);
}

TEST_F(ApiCallTableTest, OfferedCallsRequireExactlyTheTablesRequestMembersAndAnswerItsRecords) {
    std::map<AnswerShape, int> answersCompared;
    int player = 0;
    for (const ApiCallInfo& info : kApiCalls) {
        if (!info.offered) continue;
        SCOPED_TRACE(std::string(info.name));
        const Probe probe = ProbeCall(info, "prober" + std::to_string(++player));
        // The server matches members by name, so their order does not matter to it.
        EXPECT_EQ(probe.required, NamesOf(info.request));
        if (probe.answer["status"] != true) continue;
        const json& data = probe.answer["data"];
        switch (info.answerShape) {
        case AnswerShape::Text: EXPECT_TRUE(data.is_string()) << data.dump(); break;
        case AnswerShape::Record: {
            ASSERT_TRUE(data.is_object()) << data.dump();
            Names members;
            for (const auto& item : data.items()) members.insert(item.key());
            EXPECT_EQ(members, NamesOf(info.answer));
            ++answersCompared[info.answerShape];
            break;
        }
        case AnswerShape::RecordList:
            ASSERT_TRUE(data.is_array()) << data.dump();
            for (const json& element : data) {
                ASSERT_TRUE(element.is_object()) << element.dump();
                Names members;
                for (const auto& item : element.items()) members.insert(item.key());
                EXPECT_EQ(members, NamesOf(info.answer));
                ++answersCompared[info.answerShape];
            }
            break;
        case AnswerShape::Unread: break;
        }
    }
    // The samples let calls of both record shapes succeed; without them this test would compare nothing.
    EXPECT_GT(answersCompared[AnswerShape::Record], 0);
    EXPECT_GT(answersCompared[AnswerShape::RecordList], 0);
}

// The answer envelope is written around the data's own dump: byte for byte what dumping the whole
// envelope as one document gives, status first.
TEST(ApiCallTableAnswerTest, TheSuccessEnvelopeIsTheWholeDocumentsDump) {
    const nlohmann::ordered_json cases[] = {
        nullptr, "signed up", 42, nlohmann::ordered_json::array({1, 2}),
        {{"Email", "a@b.example"}, {"Skills", "[1,2]"}, {"Coins", 500}},
        "quote \" backslash \\ tab \t nul " + std::string(1, '\0') + " \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd",
        "broken \xff\xfe UTF-8",
    };
    for (const nlohmann::ordered_json& data : cases) {
        nlohmann::ordered_json whole;
        whole["status"] = true;
        whole["data"] = data;
        EXPECT_EQ(ApiDispatcher::Success(data), whole.dump(-1, ' ', false, json::error_handler_t::replace));
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
