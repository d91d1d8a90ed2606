#include <jwt.h>

#include "server/api/src/SigningSecret.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// Signs arbitrary claims, as an attacker (wrong key) or a buggy issuer (right key, wrong claims) would.
std::string Sign(const json& claims, const std::string& key, jwt_alg_t alg = JWT_ALG_HS256) {
    jwt_t* jwt = nullptr;
    jwt_new(&jwt);
    jwt_add_grants_json(jwt, claims.dump().c_str());
    jwt_set_alg(jwt, alg, alg == JWT_ALG_NONE ? nullptr : reinterpret_cast<const unsigned char*>(key.data()),
                alg == JWT_ALG_NONE ? 0 : static_cast<int>(key.size()));
    char* text = jwt_encode_str(jwt);
    std::string token = text ? text : "";
    free(text);
    jwt_free(jwt);
    return token;
}

json Claims(const std::string& token) {
    jwt_t* jwt = nullptr;
    jwt_decode(&jwt, token.c_str(), nullptr, 0);
    char* text = jwt_get_grants_json(jwt, nullptr);
    json claims = json::parse(text);
    free(text);
    jwt_free(jwt);
    return claims;
}

class TokenApiTest : public BackendTest {
protected:
    void SetUp() override {
        token = server.NewPlayer("kim");
        std::ifstream in(server.dataDir() / SigningSecret::kFileName);
        std::getline(in, secret);
        claims = Claims(token);
    }
    bool Accepted(const std::string& candidate) { return server.UserData(candidate)["status"] == true; }

    TestServer server{GetParam()};
    std::string token;
    std::string secret;
    json claims;
};

TEST_P(TokenApiTest, TheIssuedTokenIsAcceptedAndItsSecretFileIsPrivate) {
    EXPECT_TRUE(Accepted(token));
    EXPECT_EQ(secret.size(), 64u);
    const auto permissions = std::filesystem::status(server.dataDir() / SigningSecret::kFileName).permissions();
    EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Re-signing the same claims with the server's secret is accepted: the checks below fail for their own reason.
    EXPECT_TRUE(Accepted(Sign(claims, secret)));
}

TEST_P(TokenApiTest, ForgedOrAlteredTokensAreRejected) {
    auto with = [this](const char* name, json value) {
        json changed = claims;
        changed[name] = std::move(value);
        return changed;
    };
    json otherUser = claims;
    otherUser["data"]["Id"] = "1";
    json noJti = claims;
    noJti.erase("jti");
    const std::string wrongKey(64, 'x');
    struct Case { const char* what; std::string token; };
    const Case cases[] = {
        {"other key", Sign(claims, wrongKey)},
        {"alg none", Sign(claims, "", JWT_ALG_NONE)},
        {"wrong issuer", Sign(with("iss", "someone-else"), secret)},
        {"wrong audience", Sign(with("aud", "other-app"), secret)},
        {"another user under this token id", Sign(otherUser, secret)},
        {"unknown token id", Sign(with("jti", "0123456789abcdef0123456789abcdef"), secret)},
        {"no token id", Sign(noJti, secret)},
        {"signature cut", token.substr(0, token.rfind('.') + 1)},
        {"garbage", "a.b.c"},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(Accepted(c.token)) << c.what;
}

TEST_P(TokenApiTest, TimeWindowIsCheckedByTheServer) {
    // nbf in the future, signed correctly.
    json early = claims;
    early["nbf"] = server.now.load() + 100;
    EXPECT_FALSE(Accepted(Sign(early, secret)));
    server.now -= 1;
    EXPECT_FALSE(Accepted(token));
    server.now += 1;
    EXPECT_TRUE(Accepted(token));
    server.now += server.server().settings().tokenLifetimeSeconds - 1;
    EXPECT_TRUE(Accepted(token));
    server.now += 1;
    EXPECT_FALSE(Accepted(token));
    EXPECT_EQ(server.Call("VerifyToken", {{"token", token}})["status"], false);
}

INSTANTIATE_TEST_SUITE_P(Db, TokenApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
