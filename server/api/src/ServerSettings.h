// The server's own rules and deployment values, read from server.json in the configuration folder.
// Every key is optional; a present key with a wrong type or range stops the start with its name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

struct ServerSettings {
    // Argon2id work factors of new password hashes (old hashes keep the factors they were made with).
    struct PasswordHashCost {
        std::uint32_t iterations = 2;
        std::uint32_t memoryKiB = 19 * 1024;
        std::uint32_t parallelism = 1;
    };
    // Failed sign-ins counted over a sliding window: loose ceilings per e-mail (across addresses)
    // and per client address; one (e-mail, address) pair is slowed by signInDelay long before.
    struct SignInLimits {
        std::int64_t windowSeconds = 900;
        int maxFailuresPerEmail = 50;
        int maxFailuresPerAddress = 500;
    };
    // What a new account starts with; the skills are both owned and selected.
    struct Starter {
        int coins = 500;
        int gems = 5;
        int freeSpins = 1;
        std::vector<int> skills;
    };

    // What one side of a finished match earns, per match type ("Training", "Pvp").
    struct MatchReward {
        // RewardInfoConfig records, answered to the client as they are and credited on request.
        nlohmann::json winner = {{"rewardType", "Coin"}, {"amount", 0}};
        nlohmann::json loser = {{"rewardType", "Coin"}, {"amount", 0}};
        int rankWin = 0;
        int rankLoss = 0;
    };
    // How much of the message board one GetMessages answers, and how long a message may be.
    struct Messages {
        std::size_t maxBytes = 280;
        int globalCount = 50;
        int directCount = 50;
        int systemCount = 20;
    };

    // Empty: the SQLite file in the data folder. Otherwise a DatabaseUrl ("sqlite:FILE" or a
    // postgresql:// URL); a password is better given through LANEFALL_API_DATABASE or libpq's own
    // PGPASSWORD / password file than written into server.json.
    std::string database;
    std::string bindAddress = "127.0.0.1";
    unsigned short port = 8080;
    std::string endpointPath = "/api";
    // Threads, connections and durability. An absent thread count (0 here) is sized from the cores.
    // I/O threads run the calls too; with workerThreads every call is handed to that pool instead.
    // Password hashes run on a pool of their own, whose queue is bounded: past it a sign-in is
    // answered 503 instead of waiting for minutes. maxConnections 0: from the descriptor limit.
    // sqliteSynchronous FULL makes every acknowledged commit survive a power loss.
    int ioThreads = 0;
    int workerThreads = 0;
    int passwordHashThreads = 0;
    int passwordHashQueue = 256;
    // On PostgreSQL, GetUserData goes out on each I/O thread's own pipelined connection and the
    // thread serves other requests meanwhile (without workerThreads only).
    bool postgresqlPipeline = true;
    std::size_t maxConnections = 0;
    std::string sqliteSynchronous = "FULL";
    int IoThreadCount() const;
    int PasswordHashThreadCount() const;
    std::size_t maxRequestBytes = 64 * 1024;
    int readTimeoutSeconds = 10;
    int idleTimeoutSeconds = 30;
    int shutdownGraceSeconds = 5;
    // Must equal the client's requestRotationTail / requestRotationHead.
    int requestRotationTail = 7;
    int requestRotationHead = 3;
    std::string tokenIssuer = "lanefall-api";
    std::string tokenAudience = "lanefall";
    std::int64_t tokenLifetimeSeconds = 30 * 24 * 3600;
    PasswordHashCost passwordHash;
    SignInLimits signInLimits;
    std::int64_t resetCodeLifetimeSeconds = 3600;
    std::size_t tutorialStatusMaxBytes = 4096;
    std::size_t pushNotificationUserIdMaxBytes = 128;
    int avatarCount = 13;
    Starter starter;
    MatchReward trainingReward;
    MatchReward pvpReward;
    int leaderboardSize = 50;
    Messages messages;

    // --- Abuse rules: rewards only for plausible matches, rate limits, mail and log growth.
    // A fixed-window count: at most `count` per `windowSeconds` (windows start at multiples of it).
    struct RateLimit {
        int count = 0;
        std::int64_t windowSeconds = 60;
    };
    struct MatchRules {
        // Seconds on the server's clock between its Battle and Ended timestamps below which a
        // match earns nothing.
        std::int64_t minBattleSeconds = 30;
        // Rewarded training matches per UTC day; later ones earn nothing.
        int trainingRewardsPerDay = 20;
    };
    // Failed sign-ins of one (e-mail, address) pair: after `freeFailures` each further attempt
    // waits baseDelaySeconds * 2^(failures - freeFailures), at most maxDelaySeconds.
    struct SignInDelay {
        int freeFailures = 3;
        std::int64_t baseDelaySeconds = 2;
        std::int64_t maxDelaySeconds = 900;
    };
    struct AccountLimits {
        RateLimit signUpsPerAddress{10, 3600};
        RateLimit signInsPerAddress{120, 3600};
        RateLimit resetsPerAddress{10, 3600};
        RateLimit resetsPerEmail{3, 3600};
        // Wrong codes that use up a reset code.
        int resetCodeAttempts = 5;
    };
    struct UsageLimits {
        RateLimit messagesPerUser{10, 60};
        RateLimit eventsPerUser{30, 60};
        RateLimit eventsPerUserPerDay{500, 86400};
        std::size_t eventMaxBytes = 1024;
    };
    // The outbox is always the record; with `enabled` its messages also go out over SMTP (libcurl).
    struct Mail {
        bool enabled = false;
        std::string url = "smtp://127.0.0.1:25";
        std::string from = "Lanefall <no-reply@lanefall.invalid>";
        std::string username;
        // Better given through LANEFALL_API_SMTP_PASSWORD than written into server.json.
        std::string password;
        int timeoutSeconds = 10;
        static constexpr const char* kPasswordVariable = "LANEFALL_API_SMTP_PASSWORD";
    };
    struct LogRotation {
        std::size_t maxBytes = 10 << 20;
        int keepFiles = 5;
    };
    MatchRules matchRules;
    SignInDelay signInDelay;
    AccountLimits accountLimits;
    UsageLimits usageLimits;
    Mail mail;
    LogRotation logRotation;
    // --- end of the abuse rules
    // The folder server.json came from; game.json is read from the same folder.
    std::filesystem::path configDir;

    // Reads configDir/server.json; throws std::runtime_error naming the file and the key.
    static ServerSettings Load(const std::filesystem::path& configDir);
    // The command line's --database wins over LANEFALL_API_DATABASE, which wins over server.json.
    // Throws std::invalid_argument when the chosen text is no database URL (without repeating it).
    void ApplyDatabaseOverride(const std::optional<std::string>& commandLine);
    static constexpr const char* kDatabaseVariable = "LANEFALL_API_DATABASE";
    std::filesystem::path GameConfigFile() const { return configDir / "game.json"; }
};

}  // namespace Quillmoor::Lanefall::Api
