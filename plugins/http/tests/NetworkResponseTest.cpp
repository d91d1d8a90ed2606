/*
 * Checks NetworkResponse and the verb and status text lookups as plain values, without a server or
 * transport; responses are built from their parts, and a status is written in afterwards where a
 * case needs one.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugins/http/HttpStatus.h"
#include "plugins/http/NetworkResponse.h"

namespace Quillmoor::Plugins::Networking::test {
namespace {

using Type = NetworkEnumerators::RequestType;

TEST(NetworkResponse, HasErrorWantsExactlyStatus200AndNoErrorText) {
    struct Case {
        std::int64_t code;
        const char* error;
        bool hasError;
    };
    // Each half of the condition is also tried alone: 200 with a text fails on the text, 201
    // without one fails on the code.
    for (auto c : {Case{200, "", false}, Case{200, "reset by peer", true}, Case{0, "", true}, Case{201, "", true},
                   Case{204, "", true}, Case{404, "HTTP/1.1 404 Not Found", true}}) {
        NetworkResponse response("body", c.error, 5, Type::PATCH, {});
        response.ResponseCode = c.code;
        EXPECT_EQ(response.HasError(), c.hasError) << c.code << " \"" << c.error << "\"";
    }
}

TEST(NetworkResponse, DirectConstructionLeavesNoStatus) {
    NetworkResponse response("{}", "", 9, Type::PUT, {std::any(1)});
    EXPECT_EQ(response.RequestId, 9);
    EXPECT_EQ(response.RequestType, Type::PUT);
    EXPECT_EQ(response.ResponseCode, 0);
    EXPECT_EQ(response.Parameters.size(), 1u);
    EXPECT_TRUE(response.HasError());
}

TEST(NetworkResponse, FullLogAlwaysHasTheLineBreak) {
    EXPECT_EQ(NetworkResponse("", "", 0, Type::GET, {}).GetFullLog(), "\n");
    EXPECT_EQ(NetworkResponse("body", "", 0, Type::GET, {}).GetFullLog(), "\nbody");
    EXPECT_EQ(NetworkResponse("body", "oops", 0, Type::GET, {}).GetFullLog(), "oops\nbody");
}

TEST(NetworkResponse, VerbsAndReasonPhrases) {
    EXPECT_EQ(NetworkEnumerators::VerbOf(Type::CREATE), "CREATE");
    // Pins the numeric value of the enumerator too, not just its name.
    EXPECT_EQ(NetworkEnumerators::VerbOf(static_cast<Type>(5)), "PUT");
    EXPECT_EQ(HttpStatus::ReasonPhrase(100), "Continue");
    EXPECT_EQ(HttpStatus::ReasonPhrase(511), "Network Authentication Required");
    // A code without a phrase of its own gets this fixed text rather than an empty one.
    EXPECT_EQ(HttpStatus::ReasonPhrase(499), "Unknown Status");
}

}  // namespace
}  // namespace Quillmoor::Plugins::Networking::test
