#include <thread>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

// A fresh database of the backend under test: an SQLite file in a temporary folder or a new schema
// of the throwaway PostgreSQL cluster; `extra` adds libpq parameters.
class FreshDatabase {
public:
    FreshDatabase(Backend backend, const std::string& extra = "") {
        folder_ = std::filesystem::temp_directory_path() / ("lanefall-api-db-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder_);
        url = "sqlite:" + (folder_ / "db.sqlite").string();
        if (backend == Backend::Postgresql) url = TestPostgres::Shared().NewSchema(schema_) + extra;
    }
    ~FreshDatabase() {
        if (!schema_.empty()) TestPostgres::Shared().DropSchema(schema_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::unique_ptr<Database> Open(std::size_t connections) const {
        return Database::Open(DatabaseUrl::Parse(url), folder_ / "unused.sqlite", connections);
    }

    std::string url;

private:
    std::filesystem::path folder_;
    std::string schema_;
};

class StorageBackendTest : public BackendTest {};

TEST_P(StorageBackendTest, ServersStartingTogetherMigrateOnce) {
    const FreshDatabase fresh(GetParam());
    std::vector<std::unique_ptr<Database>> opened(4);
    std::vector<std::thread> starts;
    std::atomic<int> failures{0};
    for (auto& slot : opened)
        starts.emplace_back([&] {
            try {
                slot = fresh.Open(2);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    for (auto& t : starts) t.join();
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(opened[0]->SchemaVersion(), Migrations::All().back().version);
    PooledSession sql(*opened[3]);
    int rows = 0;
    sql << "SELECT COUNT(*) FROM schema_version", soci::into(rows);
    EXPECT_EQ(rows, static_cast<int>(Migrations::All().size()));
    // The computer opponent holds id 1 and numbering goes on after it on both engines.
    long long id = 0;
    sql << "INSERT INTO users (email, email_key, username, username_key, password_hash, created_at)"
           " VALUES ('a@b.c', 'a@b.c', 'abc', 'abc', 'x', 0) RETURNING id",
        soci::into(id);
    EXPECT_EQ(id, 2);
}

TEST_P(StorageBackendTest, ConstraintsHoldOnEveryEngine) {
    const FreshDatabase fresh(GetParam());
    const auto db = fresh.Open(1);
    PooledSession sql(*db);
    // A balance can never go negative, whatever a statement tries.
    sql << "INSERT INTO profiles (user_id, coins, gems) VALUES (1, 5, 0)";
    EXPECT_THROW(sql << "UPDATE profiles SET coins = coins - 6 WHERE user_id = 1", soci::soci_error);
    EXPECT_THROW(sql << "INSERT INTO owned_skills (user_id, skill_id, acquired_at) VALUES (99, 1, 0)", soci::soci_error);
    int coins = 0;
    sql << "SELECT coins FROM profiles WHERE user_id = 1", soci::into(coins);
    EXPECT_EQ(coins, 5);
}

class PostgresStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
    }
};

TEST_F(PostgresStorageTest, ABrokenConnectionIsReopenedForTheNextBorrower) {
    const std::string name = "lanefall-reconnect-" + std::to_string(std::random_device()());
    const FreshDatabase fresh(Backend::Postgresql, "&application_name=" + name);
    const auto db = fresh.Open(2);
    EXPECT_EQ(db->SchemaVersion(), Migrations::All().back().version);
    {
        soci::session admin(soci::postgresql, TestPostgres::Shared().url());
        int ended = 0;
        admin << "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = :a",
            soci::use(name), soci::into(ended);
        ASSERT_EQ(ended, 2);
        // Until the server processes have gone, their connections may not look closed yet.
        for (int left = 1; left > 0;)
            admin << "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = :a", soci::use(name), soci::into(left);
    }
    // A session the server closed is reopened before its borrower uses it: no call fails on it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(db->SchemaVersion(), Migrations::All().back().version);
}

TEST_F(PostgresStorageTest, ThePasswordStaysOutOfTheLogAndOutOfErrors) {
    std::string password;
    {
        TestServer server(Backend::Postgresql);
        const std::string& url = server.databaseUrl();
        password = url.substr(url.find(':', 13) + 1, url.find('@') - url.find(':', 13) - 1);
        ASSERT_GE(password.size(), 16u);
        server.NewPlayer("pia");
        std::ifstream in(server.dataDir() / "logs" / "lanefall-api.log");
        const std::string log(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(log.find("database: PostgreSQL postgresql://lanefall:***@127.0.0.1:"), std::string::npos) << log;
        EXPECT_EQ(log.find(password), std::string::npos);
    }
    std::string wrong = TestPostgres::Shared().url();
    wrong.replace(wrong.find(password), password.size(), "not-the-password-42");
    try {
        Database::OpenPostgresql(wrong, 1);
        ADD_FAILURE() << "a wrong password connected";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("not-the-password-42"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("lanefall:***@"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Db, StorageBackendTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
