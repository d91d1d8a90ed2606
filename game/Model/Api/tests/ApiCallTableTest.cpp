// The client's records held to the protocol's call table: for every call the client maps, the
// payload it posts carries the table's request members in the table's order, and the record it
// reads from the answer has the table's answer members. The calls are listed from the table itself,
// so a call added to either side without the other fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Model/Api/ApiCall.h"
#include "game/Model/Api/ApiRecords.h"
#include "protocol/api/ApiCalls.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Protocol::AnswerShape;
using Protocol::ApiCallInfo;
using Protocol::kApiCalls;
using Names = std::vector<std::string>;

// Keeps the envelope the client would post instead of posting it.
class EnvelopeRecorder : public INetworkManager {
public:
    engine::Event<bool>& NetworkStatusChangedEvent() override { return statusChanged_; }
    bool NetworkStatus() const override { return true; }
    void SendEnvelope(Common::APIServerRequest, const JsonNode& envelope, ApiCallback) override { sent = envelope; }
    void Init() override {}
    void Update() override {}
    void Dispose() override {}

    JsonNode sent;

private:
    engine::Event<bool> statusChanged_;
};

// How the client reads an answer's `data`.
enum class ClientAnswer { Text, AnyNode, Record, RecordList, Other };

template <class T> Names FieldNamesOf() {
    Names names;
    for (const auto& field : T::Fields().fields()) names.push_back(field.name);
    return names;
}

template <class A> struct AnswerOf {
    static constexpr ClientAnswer kind = ClientAnswer::Other;
    static Names Members() { return {}; }
};
template <> struct AnswerOf<std::string> {
    static constexpr ClientAnswer kind = ClientAnswer::Text;
    static Names Members() { return {}; }
};
template <> struct AnswerOf<JsonNode> {
    static constexpr ClientAnswer kind = ClientAnswer::AnyNode;
    static Names Members() { return {}; }
};
template <JsonRecord T> struct AnswerOf<T> {
    static constexpr ClientAnswer kind = ClientAnswer::Record;
    static Names Members() { return FieldNamesOf<T>(); }
};
template <JsonRecord T> struct AnswerOf<std::vector<T>> {
    static constexpr ClientAnswer kind = ClientAnswer::RecordList;
    static Names Members() { return FieldNamesOf<T>(); }
};

template <Common::APIServerRequest R>
concept MappedByClient = requires { typename ApiCall<R>::Payload; };

// What the client does for one call of the table.
struct ClientSide {
    std::size_t index;  // in kApiCalls
    std::string api;    // the envelope's `api`
    // The keys of the posted `data` in the order written; nullopt when `data` is not an object.
    std::optional<Names> request;
    bool dataIsNull;
    bool payloadHasToken;  // the payload derives from AuthRequest, so the session's token is filled in
    ClientAnswer answer;
    Names answerMembers;
    bool answerRead;
};

// A default payload goes through the client's own call path, so the keys are those it posts.
template <std::size_t I> std::optional<ClientSide> ClientSideOf() {
    constexpr Common::APIServerRequest R = kApiCalls[I].id;
    if constexpr (MappedByClient<R>) {
        using Call = ApiCall<R>;
        EnvelopeRecorder network;
        network.Call<R>(typename Call::Payload{}, {});
        ClientSide side{I, network.sent.value("api", std::string()), std::nullopt, false, false,
                        AnswerOf<typename Call::Answer>::kind, AnswerOf<typename Call::Answer>::Members(),
                        Call::kAnswerRead};
        const JsonNode& data = network.sent["data"];
        side.dataIsNull = data.is_null();
        if (data.is_object()) {
            side.request = Names{};
            for (const auto& item : data.items()) side.request->push_back(item.key());
        }
        side.payloadHasToken = std::is_base_of_v<AuthRequest, typename Call::Payload>;
        return side;
    } else {
        return std::nullopt;
    }
}

template <std::size_t... I> std::vector<std::optional<ClientSide>> ClientSides(std::index_sequence<I...>) {
    return {ClientSideOf<I>()...};
}

// One entry per row of the table, nullopt for the calls the client does not map.
const std::vector<std::optional<ClientSide>>& AllClientSides() {
    static const auto sides = ClientSides(std::make_index_sequence<std::size(kApiCalls)>());
    return sides;
}

Names Copy(Protocol::FieldNames names) { return Names(names.begin(), names.end()); }

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ApiCallTable, TheClientMapsExactlyTheOfferedCalls) {
    ASSERT_EQ(AllClientSides().size(), std::size(kApiCalls));
    for (std::size_t i = 0; i < std::size(kApiCalls); ++i)
        EXPECT_EQ(AllClientSides()[i].has_value(), kApiCalls[i].offered) << kApiCalls[i].name;
}

TEST(ApiCallTable, TheClientPostsTheTablesRequestMembersInOrder) {
    for (const auto& side : AllClientSides()) {
        if (!side) continue;
        const ApiCallInfo& info = kApiCalls[side->index];
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(side->api, info.name);
        if (info.request.empty()) {
            // A call without members sends no payload at all.
            EXPECT_TRUE(side->dataIsNull);
        } else {
            ASSERT_TRUE(side->request.has_value());
            EXPECT_EQ(*side->request, Copy(info.request));
        }
        EXPECT_EQ(side->payloadHasToken, info.NeedsToken());
    }
}

TEST(ApiCallTable, TheClientReadsTheTablesAnswerMembers) {
    for (const auto& side : AllClientSides()) {
        if (!side) continue;
        const ApiCallInfo& info = kApiCalls[side->index];
        SCOPED_TRACE(std::string(info.name));
        // The client finds members by name, so their order in the answer does not matter.
        EXPECT_EQ(Sorted(side->answerMembers), Sorted(Copy(info.answer)));
        EXPECT_EQ(side->answerRead, info.answerShape != AnswerShape::Unread);
        switch (info.answerShape) {
        case AnswerShape::Record: EXPECT_EQ(side->answer, ClientAnswer::Record); break;
        case AnswerShape::RecordList: EXPECT_EQ(side->answer, ClientAnswer::RecordList); break;
        // A text the client does not look into may be taken as any node.
        case AnswerShape::Text:
            EXPECT_TRUE(side->answer == ClientAnswer::Text || side->answer == ClientAnswer::AnyNode);
            break;
        case AnswerShape::Unread: EXPECT_EQ(side->answer, ClientAnswer::AnyNode); break;
        }
    }
}

// The message lists of GetMessages and the sent message of SendMessage hold this record.
TEST(ApiCallTable, TheMessageRecordHasTheTablesMessageMembers) {
    EXPECT_EQ(Sorted(FieldNamesOf<MessageData>()), Sorted(Copy(Protocol::fields::kMessage)));
    using MessageList = std::vector<MessageData>;
    static_assert(std::is_same_v<decltype(GetMessagesResponseData::Global), MessageList>);
    static_assert(std::is_same_v<decltype(GetMessagesResponseData::Direct), MessageList>);
    static_assert(std::is_same_v<decltype(GetMessagesResponseData::System), MessageList>);
    static_assert(std::is_same_v<decltype(SendMessageResponseData::messageData), MessageData>);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
