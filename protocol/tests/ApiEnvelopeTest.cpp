/*
 * Pins the envelope's body format and the table of API calls to known values. Base64 is tested
 * first because a body is Base64 text with its two ends swapped; ApiEnvelope is then tested as a
 * whole, by its rotation alone, and by the reasons it gives when it refuses. The last test walks
 * kApiCalls and looks entries up by name and by number. The tests change no shared state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "protocol/Base64.h"
#include "protocol/MalformedText.h"
#include "protocol/api/ApiCalls.h"
#include "protocol/api/ApiEnvelope.h"

namespace Quillmoor::Lanefall::Protocol {
namespace {

TEST(ProtocolBase64, KnownBytesGiveKnownTextAndBack) {
    // The bytes are a std::string because some cases hold a zero byte, where a plain C string
    // would end. Those rows pass their length to the constructor.
    struct Case { std::string bytes; const char* text; };
    // RFC 4648's vectors, then bytes that need every bit of a sextet.
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"}, {std::string("\xfb\xef\xbe", 3), "++++"},
        {std::string("\0", 1), "AA=="},
    };
    // Both directions are checked on one row. FB EF BE splits into four sextets of 111110, which
    // is 62, so it must give "++++".
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(ProtocolBase64, RefusesMalformedText) {
    // Covers lengths that are no multiple of four, padding followed by data, too much padding,
    // white space inside and in front, and the "-" and "_" of the URL-safe alphabet.
    const char* malformed[] = {"Zg=", "Zm9", "Zm9v!A==", "Zg=a", "Z===", "====", "Zm9v\nYg=", " Zm9", "Zm-v", "Zm_v"};
    for (const char* text : malformed) EXPECT_THROW(Base64::Decode(text), MalformedText) << text;
}

// JSON texts with their body for tail/head counts; the first row was computed outside this code base.
struct WireCase { const char* json; std::size_t tail, head; const char* body; };
// The row "foobar" with 2/1 shows the swap: its Base64 is Zm9vYmFy, the tail "Fy" goes first, the
// middle "m9vYm" stays, and the head "Z" ends up last. With 8/0 or 0/8 the whole text is one end,
// so nothing changes.
const WireCase kWire[] = {
    {R"({"api":"GetGameConfig","data":null})", 7, 3, "nVsbH0=hcGkiOiJHZXRHYW1lQ29uZmlnIiwiZGF0YSI6beyJ"},
    {R"({"api":"GetGameConfig","data":null})", 0, 0, "eyJhcGkiOiJHZXRHYW1lQ29uZmlnIiwiZGF0YSI6bnVsbH0="},
    {"foobar", 2, 1, "Fym9vYmZ"},
    {"foobar", 8, 0, "Zm9vYmFy"},
    {"foobar", 0, 8, "Zm9vYmFy"},
    {"f", 1, 1, "=g=Z"},
};

TEST(ProtocolApiEnvelope, KnownJsonGivesKnownBodyAndBack) {
    for (const auto& c : kWire) {
        const ApiEnvelope envelope(c.tail, c.head);
        EXPECT_EQ(envelope.Encode(c.json), c.body) << c.json << " " << c.tail << "/" << c.head;
        EXPECT_EQ(envelope.Decode(c.body), c.json) << c.body;
    }
}

TEST(ProtocolApiEnvelope, RotationMovesTheTailToTheFrontAndTheHeadToTheBack) {
    struct Case { const char* text; std::size_t tail, head; const char* rotated; };
    // With tail 2 and head 3, abcdefghij becomes "ij" + "defgh" + "abc". The last case has no
    // middle at all.
    const Case cases[] = {
        {"abcdefghij", 7, 3, "defghijabc"}, {"abcdefghij", 2, 3, "ijdefghabc"}, {"abcdefghij", 0, 0, "abcdefghij"},
        {"abcdefghij", 4, 0, "ghijabcdef"}, {"abcdefghij", 0, 4, "efghijabcd"}, {"abc", 2, 1, "bca"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApiEnvelope::Rotate(c.text, c.tail, c.head), c.rotated) << c.text << " " << c.tail << "/" << c.head;
        EXPECT_EQ(ApiEnvelope::Unrotate(c.rotated, c.tail, c.head), c.text) << c.rotated;
    }
    // The two ends may not overlap: 3 + 2 is more than the four characters of "abcd". For Encode
    // the Base64 length counts, and "ab" gives only four characters where 7 + 3 are needed.
    EXPECT_THROW(ApiEnvelope::Rotate("abcd", 3, 2), std::invalid_argument);
    EXPECT_THROW(ApiEnvelope(7, 3).Encode("ab"), std::invalid_argument);
    // A tail of -1 has to fail in the constructor, before there is a text to compare it with.
    EXPECT_THROW(ApiEnvelope(-1, 3), std::invalid_argument);
}

TEST(ProtocolApiEnvelope, RefusesMalformedBodiesWithTheirReason) {
    struct Case { const char* body; std::size_t tail, head; const char* reason; };
    // Nine characters are one short of 7 + 3. In the 7/3 row that is valid Base64 as it stands,
    // undoing the rotation gives m8=yZZm9vYmF, with the padding near the front.
    const Case cases[] = {
        {"", 0, 0, "body is not Base64"},
        {"", 7, 3, "body too short"},
        {"abcdefghi", 7, 3, "body too short"},
        {"Zm9vYmFy!", 0, 0, "body is not Base64"},
        // Valid Base64 before the rotation is not valid after it.
        {"Zm9vYmFyZm8=", 7, 3, "body is not Base64"},
        {"eyJhcGkiOiJHZXRHYW1lQ29uZmlnIiwiZGF0YSI6bnVsbH0", 0, 0, "body is not Base64"},
    };
    for (const auto& c : cases) {
        // A try block is used instead of EXPECT_THROW because the message is compared too.
        // ADD_FAILURE is reached only when Decode returns normally.
        try {
            ApiEnvelope(c.tail, c.head).Decode(c.body);
            ADD_FAILURE() << "accepted " << c.body;
        } catch (const MalformedText& e) {
            EXPECT_STREQ(e.what(), c.reason) << c.body;
        }
    }
}

TEST(ProtocolApiCalls, NumbersAndNamesAreUniqueAndFoundBothWays) {
    std::set<std::int32_t> numbers;
    std::set<std::string_view> names;
    for (const ApiCallInfo& call : kApiCalls) {
        // insert().second is false when the value was already in the set, which is how a duplicate
        // number or name shows up.
        EXPECT_TRUE(numbers.insert(static_cast<std::int32_t>(call.id)).second) << call.name;
        EXPECT_TRUE(names.insert(call.name).second) << call.name;
        // Addresses are compared, not contents: both lookups must return the entry inside
        // kApiCalls and not a copy.
        EXPECT_EQ(FindApiCall(call.name), &call);
        EXPECT_EQ(&ApiCallOf(call.id), &call);
        // A token, when a payload has one, comes first; nothing else is called token.
        for (std::size_t i = 1; i < call.request.size(); ++i) EXPECT_NE(call.request[i], "token") << call.name;
        // An entry names an answer record exactly when its shape is Record or RecordList.
        EXPECT_EQ(call.answer.empty(), call.answerShape != AnswerShape::Record && call.answerShape != AnswerShape::RecordList)
            << call.name;
    }
    EXPECT_EQ(FindApiCall("signin"), nullptr);
    EXPECT_EQ(FindApiCall(""), nullptr);
    // 17 is a gap between GetMessages (16) and SendMessage (18), so the lookup cannot treat the
    // numbers as consecutive positions.
    EXPECT_THROW(ApiCallOf(static_cast<ApiCallId>(17)), std::out_of_range);
    struct Known { ApiCallId id; std::int32_t number; const char* name; bool needsToken; };
    const Known known[] = {
        {ApiCallId::GetGameConfig, 0, "GetGameConfig", false}, {ApiCallId::SignIn, 1, "SignIn", false},
        {ApiCallId::GetUserData, 4, "GetUserData", true}, {ApiCallId::GetMessages, 16, "GetMessages", true},
        {ApiCallId::SendMessage, 18, "SendMessage", true}, {ApiCallId::ResetPassword, 20, "ResetPassword", false},
    };
    // These numbers are written out by hand so that reordering or renumbering the enum fails here.
    for (const auto& k : known) {
        EXPECT_EQ(static_cast<std::int32_t>(k.id), k.number);
        EXPECT_EQ(ApiCallOf(k.id).name, k.name);
        EXPECT_EQ(ApiCallOf(k.id).NeedsToken(), k.needsToken) << k.name;
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Protocol
