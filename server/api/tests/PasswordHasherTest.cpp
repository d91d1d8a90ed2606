// Stored hashes carry their work factors; one made with other factors than the configured ones is
// replaced at the next successful sign-in.
#include "server/api/src/PasswordHasher.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

TEST(PasswordHasherTest, TheDefaultsAreOwaspsArgon2idFactors) {
    const ServerSettings settings = ServerSettings::Load(LANEFALL_SERVER_CONFIG_DIR);
    // Memory is counted in KiB: 19 * 1024 = 19,456 KiB, which is 19 MiB.
    EXPECT_EQ(settings.passwordHash.memoryKiB, 19u * 1024);
    EXPECT_EQ(settings.passwordHash.iterations, 2u);
    EXPECT_EQ(settings.passwordHash.parallelism, 1u);
    // Built without reading any configuration. Checking it beside the loaded settings keeps the
    // built-in defaults from drifting away from the configured ones.
    const ServerSettings::PasswordHashCost built;
    EXPECT_EQ(built.memoryKiB, 19u * 1024);
    EXPECT_EQ(built.iterations, 2u);
}

TEST(PasswordHasherTest, NeedsRehashWhenAnyFactorDiffers) {
    // The order is iterations, memory in KiB, parallelism, which a stored hash writes as
    // m=64,t=2,p=1.
    const PasswordHasher hasher({2, 64, 1});
    struct Case { const char* stored; bool rehash; };
    // Only the first row matches in full. m=640 begins with the same digits as m=64, so comparing
    // by prefix would miss it. The last two rows have the right factors but another variant or
    // version, which also calls for a new hash.
    for (const Case c : {Case{"$argon2id$v=19$m=64,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaA", false},
                         Case{"$argon2id$v=19$m=65536,t=3,p=1$c2FsdHNhbHRzYWx0$aGFzaA", true},
                         Case{"$argon2id$v=19$m=64,t=3,p=1$c2FsdHNhbHRzYWx0$aGFzaA", true},
                         Case{"$argon2id$v=19$m=64,t=2,p=2$c2FsdHNhbHRzYWx0$aGFzaA", true},
                         Case{"$argon2id$v=19$m=640,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaA", true},
                         Case{"$argon2i$v=19$m=64,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaA", true},
                         Case{"$argon2id$v=16$m=64,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaA", true}})
        EXPECT_EQ(hasher.NeedsRehash(c.stored), c.rehash) << c.stored;
    // A hash the hasher has just made must pass its own check, or each sign-in would write a new
    // one.
    EXPECT_FALSE(hasher.NeedsRehash(hasher.Hash("pass-word")));
}

TEST(PasswordHasherTest, ASignInReplacesAHashOfOtherFactors) {
    TestServer server;  // hashes with t=1, m=64 KiB
    server.NewPlayer("rehash");
    // Same password, other factors: t=2 and m=128 against the server's t=1 and m=64. The sign-in
    // can therefore succeed and still find a hash to replace.
    const std::string old = PasswordHasher({2, 128, 1}).Hash("secret-rehash");
    {
        // The block ends this session before the server handles the sign-in.
        PooledSession sql(server.server().database());
        sql << "UPDATE users SET password_hash = :h WHERE username = 'rehash'", soci::use(old);
    }
    auto storedHash = [&server] {
        PooledSession sql(server.server().database());
        std::string hash;
        sql << "SELECT password_hash FROM users WHERE username = 'rehash'", soci::into(hash);
        return hash;
    };
    const nlohmann::json in = server.Call("SignIn", {{"email", "rehash@example.com"}, {"password", "secret-rehash"}});
    ASSERT_EQ(in["status"], true) << in.dump();
    const std::string now = storedHash();
    // rfind with position 0 matches only at the start, so this checks the variant, version and
    // factors and ignores the salt and hash that follow.
    EXPECT_EQ(now.rfind("$argon2id$v=19$m=64,t=1,p=1$", 0), 0u) << now;
    // A wrong password changes nothing; the new hash takes the right one.
    EXPECT_EQ(server.Call("SignIn", {{"email", "rehash@example.com"}, {"password", "wrong-one"}})["status"], false);
    // Comparing the whole string shows that the failed sign-in left the stored hash as it was.
    EXPECT_EQ(storedHash(), now);
    EXPECT_EQ(server.Call("SignIn", {{"email", "rehash@example.com"}, {"password", "secret-rehash"}})["status"], true);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
