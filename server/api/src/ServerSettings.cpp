/*
 * Turns server.json into a ServerSettings in which absent keys keep the struct's defaults. Load
 * parses the file into one JSON document and walks it with SettingsReader, which checks type and
 * range, carries the dotted path for error messages and descends into nested objects through
 * Child. The first problem throws, so a caller gets either a complete result or none.
 * ApplyDatabaseOverride then works on the loaded object, and thread counts left at zero are
 * resolved against the usable cores when they are asked for.
 */
#include "server/api/src/ServerSettings.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/api/src/DatabaseUrl.h"
#include "server/api/src/RewardInfo.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

// The type of the target field picks the Read overload and with it the check. A missing key
// returns early and leaves the target untouched, which is how the defaults survive.
class SettingsReader {
public:
    SettingsReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // The range is checked on the long long before the cast, so min and max must themselves fit T
    // or the cast would change the value. Fractions such as 5.0 are refused, as JSON stores them
    // as floating point.
    template <class T> void Read(const char* key, T& target, long long min, long long max) const {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_number_integer()) Fail(key, "must be an integer");
        const long long value = it->get<long long>();
        if (value < min || value > max) Fail(key, "is out of range");
        target = static_cast<T>(value);
    }
    void Read(const char* key, std::string& target) const {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_string()) Fail(key, "must be a string");
        target = it->get<std::string>();
    }
    void Read(const char* key, bool& target) const {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_boolean()) Fail(key, "must be true or false");
        target = it->get<bool>();
    }
    // Goes through Child, so a limit that gives only count keeps its default windowSeconds. A
    // count of 0 is accepted, but the window must be at least 1, since windows start at multiples
    // of it.
    void Read(const char* key, ServerSettings::RateLimit& target) const {
        const SettingsReader limit = Child(key);
        limit.Read("count", target.count, 0, std::numeric_limits<int>::max());
        limit.Read("windowSeconds", target.windowSeconds, 1, 366LL * 24 * 3600);
    }
    // A present list replaces the default instead of adding to it, so [] leaves the target empty.
    void Read(const char* key, std::vector<int>& target) const {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_array()) Fail(key, "must be an array of integers");
        target.clear();
        for (const json& item : *it) {
            if (!item.is_number_integer()) Fail(key, "must be an array of integers");
            target.push_back(item.get<int>());
        }
    }
    // The record is checked before it is stored, because RewardInfo::Sum reads amounts without
    // checking them again. The path goes along, giving messages such as
    // "server.json.matchRewards.Pvp.winner.amount must be a non-negative integer".
    void Read(const char* key, json& reward) const {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        RewardInfo::Check(*it, where_ + "." + key);
        reward = *it;
    }
    // An absent section yields a reader over an empty object, so each Read on it finds nothing and
    // callers need no special case. That object is static because the returned reader keeps only a
    // reference to it.
    SettingsReader Child(const char* key) const {
        const auto it = object_.find(key);
        static const json empty = json::object();
        if (it == object_.end()) return SettingsReader(empty, where_);
        if (!it->is_object()) Fail(key, "must be an object");
        return SettingsReader(*it, where_ + "." + key);
    }

private:
    [[noreturn]] void Fail(const char* key, const char* problem) const {
        throw std::runtime_error(where_ + "." + key + " " + problem);
    }

    // Not owned: the parsed document must outlive this reader and the readers made from it by
    // Child.
    const json& object_;
    std::string where_;
};
}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& configDir) {
    const std::filesystem::path file = configDir / "server.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    json document;
    try {
        // The library's parse error does not know the file, so it is caught and rethrown with the
        // path in front.
        document = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (!document.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");

    ServerSettings s;
    s.configDir = configDir;
    const SettingsReader r(document, file.filename().string());
    constexpr long long kInt = std::numeric_limits<int>::max();
    r.Read("database", s.database);
    // Runs on the file's own value, so a bad URL here stops the start even when the command line
    // or the environment would have replaced it later.
    if (const auto problem = DatabaseUrl::Problem(s.database))
        throw std::runtime_error("server.json.database: " + *problem);
    r.Read("bindAddress", s.bindAddress);
    r.Read("port", s.port, 0, 65535);
    r.Read("endpointPath", s.endpointPath);
    // The minimum is 1 although the default is 0: sizing from the cores is chosen by leaving the
    // key out, and a written 0 is refused. The same holds for workerThreads, passwordHashThreads
    // and maxConnections.
    r.Read("ioThreads", s.ioThreads, 1, 256);
    r.Read("workerThreads", s.workerThreads, 1, 256);
    r.Read("postgresqlPipeline", s.postgresqlPipeline);
    r.Read("passwordHashThreads", s.passwordHashThreads, 1, 256);
    r.Read("passwordHashQueue", s.passwordHashQueue, 1, 1 << 20);
    r.Read("maxConnections", s.maxConnections, 1, 1 << 24);
    r.Read("sqliteSynchronous", s.sqliteSynchronous);
    if (s.sqliteSynchronous != "FULL" && s.sqliteSynchronous != "NORMAL")
        throw std::runtime_error("server.json.sqliteSynchronous must be FULL or NORMAL");
    r.Read("maxRequestBytes", s.maxRequestBytes, 1024, 64LL << 20);
    r.Read("readTimeoutSeconds", s.readTimeoutSeconds, 1, 3600);
    r.Read("idleTimeoutSeconds", s.idleTimeoutSeconds, 1, 3600);
    r.Read("shutdownGraceSeconds", s.shutdownGraceSeconds, 0, 600);
    r.Read("requestRotationTail", s.requestRotationTail, 0, 64);
    r.Read("requestRotationHead", s.requestRotationHead, 0, 64);
    r.Read("tokenIssuer", s.tokenIssuer);
    r.Read("tokenAudience", s.tokenAudience);
    r.Read("tokenLifetimeSeconds", s.tokenLifetimeSeconds, 60, 10LL * 365 * 24 * 3600);
    const SettingsReader hash = r.Child("passwordHash");
    hash.Read("iterations", s.passwordHash.iterations, 1, 64);
    // 8 is the floor for a single lane. The check after the reads needs both keys and raises it to
    // 8 per lane, so parallelism 4 requires at least 32.
    hash.Read("memoryKiB", s.passwordHash.memoryKiB, 8, 4 << 20);
    hash.Read("parallelism", s.passwordHash.parallelism, 1, 64);
    const SettingsReader limits = r.Child("signInLimits");
    limits.Read("windowSeconds", s.signInLimits.windowSeconds, 1, 7 * 24 * 3600);
    limits.Read("maxFailuresPerEmail", s.signInLimits.maxFailuresPerEmail, 1, kInt);
    limits.Read("maxFailuresPerAddress", s.signInLimits.maxFailuresPerAddress, 1, kInt);
    r.Read("resetCodeLifetimeSeconds", s.resetCodeLifetimeSeconds, 60, 7 * 24 * 3600);
    r.Read("tutorialStatusMaxBytes", s.tutorialStatusMaxBytes, 2, 1 << 20);
    r.Read("pushNotificationUserIdMaxBytes", s.pushNotificationUserIdMaxBytes, 0, 4096);
    r.Read("avatarCount", s.avatarCount, 1, 10000);
    const SettingsReader starter = r.Child("starter");
    starter.Read("coins", s.starter.coins, 0, kInt);
    starter.Read("gems", s.starter.gems, 0, kInt);
    starter.Read("freeSpins", s.starter.freeSpins, 0, kInt);
    starter.Read("skills", s.starter.skills);
    const SettingsReader rewards = r.Child("matchRewards");
    // The pairs hold pointers, so the reads land in s itself and not in copies. Each match type is
    // read on its own: a file with only "Pvp" leaves trainingReward at its defaults.
    for (const auto& [name, target] : {std::pair{"Training", &s.trainingReward}, std::pair{"Pvp", &s.pvpReward}}) {
        const SettingsReader side = rewards.Child(name);
        side.Read("winner", target->winner);
        side.Read("loser", target->loser);
        side.Read("rankWin", target->rankWin, 0, 1000000);
        side.Read("rankLoss", target->rankLoss, 0, 1000000);
    }
    r.Read("leaderboardSize", s.leaderboardSize, 1, 1000);
    const SettingsReader messages = r.Child("messages");
    messages.Read("maxBytes", s.messages.maxBytes, 1, 65536);
    messages.Read("globalCount", s.messages.globalCount, 0, 1000);
    messages.Read("directCount", s.messages.directCount, 0, 1000);
    messages.Read("systemCount", s.messages.systemCount, 0, 1000);
    // --- abuse rules
    const SettingsReader matchRules = r.Child("matchRules");
    matchRules.Read("minBattleSeconds", s.matchRules.minBattleSeconds, 0, 3600);
    matchRules.Read("trainingRewardsPerDay", s.matchRules.trainingRewardsPerDay, 0, 100000);
    const SettingsReader delay = r.Child("signInDelay");
    delay.Read("freeFailures", s.signInDelay.freeFailures, 0, 1000);
    // This ceiling also protects SignInLimiter::DelayAfter, which shifts the value left by up to
    // 40 bits: 3600 * 2^40 is about 4 * 10^15 and fits 64 bits. Raise it only with that shift in
    // mind.
    delay.Read("baseDelaySeconds", s.signInDelay.baseDelaySeconds, 0, 3600);
    delay.Read("maxDelaySeconds", s.signInDelay.maxDelaySeconds, 0, 7 * 24 * 3600);
    const SettingsReader accounts = r.Child("accountLimits");
    accounts.Read("signUpsPerAddress", s.accountLimits.signUpsPerAddress);
    accounts.Read("signInsPerAddress", s.accountLimits.signInsPerAddress);
    accounts.Read("resetsPerAddress", s.accountLimits.resetsPerAddress);
    accounts.Read("resetsPerEmail", s.accountLimits.resetsPerEmail);
    accounts.Read("resetCodeAttempts", s.accountLimits.resetCodeAttempts, 1, 1000);
    const SettingsReader usage = r.Child("usageLimits");
    usage.Read("messagesPerUser", s.usageLimits.messagesPerUser);
    usage.Read("eventsPerUser", s.usageLimits.eventsPerUser);
    usage.Read("eventsPerUserPerDay", s.usageLimits.eventsPerUserPerDay);
    usage.Read("eventMaxBytes", s.usageLimits.eventMaxBytes, 2, 1 << 20);
    const SettingsReader mail = r.Child("mail");
    mail.Read("enabled", s.mail.enabled);
    mail.Read("url", s.mail.url);
    mail.Read("from", s.mail.from);
    mail.Read("username", s.mail.username);
    mail.Read("password", s.mail.password);
    mail.Read("timeoutSeconds", s.mail.timeoutSeconds, 1, 600);
    // Must follow the mail reads, or the file's password would overwrite the one from the
    // environment. A variable that is set but empty counts as absent.
    if (const char* password = std::getenv(Mail::kPasswordVariable); password && *password) s.mail.password = password;
    const SettingsReader rotation = r.Child("logRotation");
    rotation.Read("maxBytes", s.logRotation.maxBytes, 4096, 1LL << 40);
    rotation.Read("keepFiles", s.logRotation.keepFiles, 1, 100);
    // --- end of the abuse rules
    if (s.passwordHash.memoryKiB < 8 * s.passwordHash.parallelism)
        throw std::runtime_error("server.json.passwordHash.memoryKiB must be at least 8 per lane");
    // empty() has to be tested first, since front() on an empty string is undefined.
    if (s.endpointPath.empty() || s.endpointPath.front() != '/')
        throw std::runtime_error("server.json.endpointPath must start with /");
    return s;
}

namespace {
// The cores this process may run on (taskset, a container's CPU set), not all the machine has:
// threads beyond them would only take turns.
int Cores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Process id 0 asks about the calling thread. When the call fails, the line below falls back
    // to the machine's count, and as hardware_concurrency may return 0 for "unknown", that is
    // raised to 1.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
}  // namespace

int ServerSettings::IoThreadCount() const { return ioThreads > 0 ? ioThreads : Cores(); }

// Half the cores: a flood of sign-ins leaves the other half to every other call.
int ServerSettings::PasswordHashThreadCount() const {
    // With 8 usable cores this gives 4; with one core the division gives 0, and max keeps one
    // thread so that hashes still run.
    return passwordHashThreads > 0 ? passwordHashThreads : std::max(1, Cores() / 2);
}

// Call it after Load, which fills database. A --database argument wins even when it is empty,
// while an empty environment variable is skipped.
void ServerSettings::ApplyDatabaseOverride(const std::optional<std::string>& commandLine) {
    const char* variable = std::getenv(kDatabaseVariable);
    std::string chosen = database;
    const char* from = "server.json's database";
    if (commandLine) {
        chosen = *commandLine;
        from = "--database";
    } else if (variable && *variable) {
        chosen = variable;
        from = kDatabaseVariable;
    }
    // The message names the source through from and not the text, which may hold a password. The
    // check comes before the assignment, so a throw leaves database as it was.
    if (const auto problem = DatabaseUrl::Problem(chosen)) throw std::invalid_argument(std::string(from) + ": " + *problem);
    database = std::move(chosen);
}

}  // namespace Quillmoor::Lanefall::Api
