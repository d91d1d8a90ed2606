// Load generator for lanefall-api over the real protocol (the client's rotated Base64 envelope on
// keep-alive HTTP/1.1), on SQLite and on a throwaway PostgreSQL cluster, next to Debian's nginx as
// the loopback ceiling. It prints a table of:
//   GetUserData with 64 keep-alive connections: answers/s, p50 and p99 latency;
//   nginx's fixed 200 with the same load, and the API's ratio to it;
//   SignIn: answers/s and answers per CPU-second of the server, with the configured argon2id cost;
//   BuySkill from 100 concurrent connections on one account: double spends (must be 0).
//   GetGameConfig's latency while 64 connections sign in without pause;
// Run by hand (not part of the tests): build/bin/api_load [--seconds S] [--connections N]
//   [--io-threads N] [--worker-threads N] [--no-postgres] [--no-nginx]
//   [--server BINARY --config DIR]   (another lanefall-api and its configuration, to compare builds)
//   [--server-cpus LIST [--load-cpus LIST]]   (taskset's lists, "2-7"; see below)
// nginx gets as many worker processes as the server has threads (I/O plus workers; absent counts
// are one per core, as the server sizes them).
// --server-cpus pins lanefall-api, PostgreSQL and nginx (each in its turn) to LIST and the load
// generator to --load-cpus (by default every other CPU this process may use): the server's
// thread counts and nginx's workers are then sized to LIST, so both get the same cores and
// neither competes with the generator for them.
#include <csignal>
#include <cstdio>
#include <latch>
#include <map>
#include <set>

#include "bench/api_load/ApiProcess.h"
#include "bench/api_load/Nginx.h"

namespace Quillmoor::Lanefall::Bench {
namespace {

using nlohmann::json;

struct Options {
    double seconds = 5;
    int connections = 64;
    int ioThreads = 0;
    int workerThreads = 0;
    bool postgres = true;
    bool nginx = true;
    std::string server;
    std::string config;
    CpuSet serverCpus;
    CpuSet loadCpus;
};

struct BackendFigures {
    std::string name;
    LoadResult userData;
    double userDataCpuSeconds = 0;
    LoadResult signIn;
    double signInCpuSeconds = 0;
    LoadResult configUnderFlood;
    LoadResult floodSignIns;
    int buyAttempts = 0;
    int doubleSpends = 0;
    int buyErrors = 0;
};

// The bench's skills: 50 coin skills of 60 to 100 coins, two buyers for each.
constexpr int kFirstSkill = 500;
constexpr int kSkills = 50;
constexpr int kBuyers = 100;
constexpr int kStarterCoins = 1000;
constexpr int kRounds = 5;
int PriceOf(int skill) { return 60 + 10 * (skill % 5); }

class TempRoot {
public:
    TempRoot() : path(std::filesystem::temp_directory_path() / ("lanefall-api-load-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path);
    }
    ~TempRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// A throwaway PostgreSQL with the default durability (fsync on), stopped with the object.
class Postgres {
public:
    // `cpus` not empty: the cluster's processes run on those CPUs only.
    Postgres(const std::filesystem::path& state, const CpuSet& cpus) : state_(state) {
        std::string command;
        for (const std::string& word : cpus.LaunchPrefix()) command += word + " ";
        command += std::string("'") + LANEFALL_THROWAWAY_POSTGRES + "' start '" + state.string() + "'";
        FILE* out = ::popen(command.c_str(), "r");
        char line[512] = {};
        if (!out || !std::fgets(line, sizeof line, out)) throw std::runtime_error("the throwaway PostgreSQL did not start");
        ::pclose(out);
        url = line;
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
    }
    ~Postgres() {
        std::system((std::string("'") + LANEFALL_THROWAWAY_POSTGRES + "' stop '" + state_.string() + "'").c_str());
    }
    std::string url;

private:
    std::filesystem::path state_;
};

std::pair<int, int> BuySkillRound(const ApiProcess& api, int round, const std::string& prefix) {
    const std::string token = api.NewAccount(prefix + "buyer" + std::to_string(round), "bench-password-1");
    const json before = api.Call("GetUserData", {{"token", token}})["data"];
    const std::set<int> starterSkills = json::parse(before["AvailableSkills"].get<std::string>()).get<std::set<int>>();
    std::vector<int> fds;
    for (int i = 0; i < kBuyers; ++i) fds.push_back(Connect(api.port()));
    std::vector<std::string> answers(kBuyers);
    std::latch go(kBuyers);
    std::vector<std::thread> buyers;
    for (int i = 0; i < kBuyers; ++i)
        buyers.emplace_back([&, i] {
            const std::string request = api.Request("BuySkill", {{"token", token}, {"skillId", kFirstSkill + i % kSkills}});
            go.arrive_and_wait();
            answers[i] = Exchange(fds[i], request).body;
        });
    for (auto& b : buyers) b.join();
    for (int fd : fds) ::close(fd);

    int bought = 0, errors = 0;
    for (const std::string& a : answers) {
        const json answer = json::parse(a);
        if (answer["status"] == true) ++bought;
        else if (answer["data"] != "skill already owned" && answer["data"] != "not enough coins") ++errors;
    }
    const json after = api.Call("GetUserData", {{"token", token}})["data"];
    const std::vector<int> owned = json::parse(after["AvailableSkills"].get<std::string>()).get<std::vector<int>>();
    int newSkills = 0, priceSum = 0;
    for (int skill : owned)
        if (!starterSkills.count(skill)) {
            ++newSkills;
            priceSum += PriceOf(skill);
        }
    const int coins = after["Coins"].get<int>();
    const int spent = before["Coins"].get<int>() - coins;
    // A double spend: a purchase answered "bought" without its own skill, or coins that left the
    // balance for nothing (or a balance below zero).
    int doubleSpends = std::max(0, bought - newSkills);
    if (spent != priceSum || coins < 0) doubleSpends += std::max(1, std::abs(spent - priceSum) / PriceOf(0));
    if (owned.size() != std::set<int>(owned.begin(), owned.end()).size()) ++doubleSpends;
    return {doubleSpends, errors};
}

BackendFigures MeasureBackend(const std::string& name, const std::filesystem::path& root, const json& serverJson,
                              const json& gameJson, const std::string& databaseUrl, const Options& options,
                              int signInConnections) {
    BackendFigures figures;
    figures.name = name;
    ApiProcess api(root, serverJson, gameJson, databaseUrl, options.server, options.serverCpus);
    const std::string token = api.NewAccount("loadtester", "bench-password-1");
    const auto measure = std::chrono::milliseconds(static_cast<int>(options.seconds * 1000));
    const int clientThreads = std::min(8, options.connections);

    std::fprintf(stderr, "  %s: GetUserData...\n", name.c_str());
    double userDataCpuStart = 0;
    figures.userData = RunLoad(api.port(), api.Request("GetUserData", {{"token", token}}), R"({"status":true)",
                               options.connections, clientThreads, std::chrono::milliseconds(1000), measure,
                               [&](bool starting) {
                                   const double now = api.process().CpuSeconds();
                                   if (starting) userDataCpuStart = now;
                                   else figures.userDataCpuSeconds = now - userDataCpuStart;
                               });

    std::fprintf(stderr, "  %s: SignIn...\n", name.c_str());
    double cpuStart = 0;
    const std::string signIn = api.Request("SignIn", {{"email", "loadtester@bench.example"}, {"password", "bench-password-1"}});
    figures.signIn = RunLoad(api.port(), signIn, R"({"status":true)", signInConnections, signInConnections,
                             std::chrono::milliseconds(500), measure, [&](bool starting) {
                                 const double now = api.process().CpuSeconds();
                                 if (starting) cpuStart = now;
                                 else figures.signInCpuSeconds = now - cpuStart;
                             });

    std::fprintf(stderr, "  %s: GetGameConfig under a sign-in flood...\n", name.c_str());
    std::thread flood([&] {
        figures.floodSignIns = RunLoad(api.port(), signIn, R"({"status":true)", 64, 4, std::chrono::milliseconds(500),
                                       measure, [](bool) {});
    });
    figures.configUnderFlood = RunLoad(api.port(), api.Request("GetGameConfig", nullptr), R"({"status":true)", 4, 2,
                                       std::chrono::milliseconds(500), measure, [](bool) {});
    flood.join();

    std::fprintf(stderr, "  %s: BuySkill races...\n", name.c_str());
    for (int round = 0; round < kRounds; ++round) {
        const auto [doubleSpends, errors] = BuySkillRound(api, round, "r");
        figures.buyAttempts += kBuyers;
        figures.doubleSpends += doubleSpends;
        figures.buyErrors += errors;
    }
    return figures;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) o.seconds = std::stod(argv[++i]);
        else if (a == "--connections" && hasValue) o.connections = std::stoi(argv[++i]);
        else if (a == "--io-threads" && hasValue) o.ioThreads = std::stoi(argv[++i]);
        else if (a == "--worker-threads" && hasValue) o.workerThreads = std::stoi(argv[++i]);
        else if (a == "--no-postgres") o.postgres = false;
        else if (a == "--no-nginx") o.nginx = false;
        else if (a == "--server" && hasValue) o.server = argv[++i];
        else if (a == "--config" && hasValue) o.config = argv[++i];
        else if (a == "--server-cpus" && hasValue) o.serverCpus = CpuSet::Parse(argv[++i]);
        else if (a == "--load-cpus" && hasValue) o.loadCpus = CpuSet::Parse(argv[++i]);
        else throw std::invalid_argument("unknown argument " + a + " (see the comment at the top of api_load.cpp)");
    }
    if (!o.loadCpus.empty() && o.serverCpus.empty()) throw std::invalid_argument("--load-cpus needs --server-cpus");
    if (!o.serverCpus.empty() && o.loadCpus.empty()) {
        o.loadCpus = CpuSet::Allowed().Without(o.serverCpus);
        if (o.loadCpus.empty()) throw std::invalid_argument("no CPU is left for the load generator; give --load-cpus");
    }
    return o;
}

void PrintLoadRow(const char* label, const LoadResult& r) {
    std::printf("%-34s %12.0f %9.2f %9.2f %8llu\n", label, r.PerSecond(), r.p50Ms, r.p99Ms,
                static_cast<unsigned long long>(r.failures));
}

int Run(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    // Before any thread starts, so every load thread stays on the generator's CPUs.
    if (!options.loadCpus.empty()) options.loadCpus.PinThisProcess();
    TempRoot root;
    const std::filesystem::path config(options.config.empty() ? std::string(LANEFALL_API_CONFIG) : options.config);
    json serverJson = json::parse(std::ifstream(config / "server.json"));
    json gameJson = json::parse(std::ifstream(config / "game.json"));
    if (options.ioThreads > 0) serverJson["ioThreads"] = options.ioThreads;
    if (options.workerThreads > 0) serverJson["workerThreads"] = options.workerThreads;
    serverJson["starter"]["coins"] = kStarterCoins;
    // Every load connection comes from loopback: the per-address sign-up and sign-in limits are off.
    serverJson["accountLimits"]["signUpsPerAddress"]["count"] = 0;
    serverJson["accountLimits"]["signInsPerAddress"]["count"] = 0;
    for (int i = 0; i < kSkills; ++i)
        gameJson["skills"].push_back({{"id", kFirstSkill + i}, {"price", PriceOf(kFirstSkill + i)}, {"currency", "Coin"},
                                      {"title", "Bench"}});
    // The server sizes its threads from the CPUs it may run on.
    const int cores = options.serverCpus.empty() ? CpuSet::Allowed().size() : options.serverCpus.size();
    const int ioThreads = serverJson.value("ioThreads", cores);
    const int workerThreads = serverJson.value("workerThreads", 0);
    const int hashThreads = serverJson.value("passwordHashThreads", std::max(1, cores / 2));
    const int signInConnections = std::max(hashThreads, workerThreads);
    const json cost = serverJson.value("passwordHash", json::object());

    std::vector<BackendFigures> backends;
    std::fprintf(stderr, "measuring SQLite...\n");
    backends.push_back(MeasureBackend("SQLite", root.path / "sqlite", serverJson, gameJson, "", options, signInConnections));
    if (options.postgres) {
        std::fprintf(stderr, "measuring PostgreSQL...\n");
        Postgres postgres(root.path / "pg-state", options.serverCpus);
        backends.push_back(
            MeasureBackend("PostgreSQL", root.path / "postgres", serverJson, gameJson, postgres.url, options,
                           signInConnections));
    }
    LoadResult ceiling;
    const bool haveNginx = options.nginx && !Nginx::Binary().empty();
    if (haveNginx) {
        std::fprintf(stderr, "measuring nginx...\n");
        Nginx nginx(root.path / "nginx", ioThreads + workerThreads, options.serverCpus);
        ceiling = RunLoad(nginx.port(), PostRequest("/api", std::string(200, 'x')), R"({"status":true)",
                          options.connections, std::min(8, options.connections), std::chrono::milliseconds(1000),
                          std::chrono::milliseconds(static_cast<int>(options.seconds * 1000)), [](bool) {});
    }

    std::printf("\nlanefall-api load on loopback: %d keep-alive connections, %.0f s measured after a warm-up;\n",
                options.connections, options.seconds);
    if (options.serverCpus.empty())
        std::printf("server %d I/O + %d worker threads; %d cores shared with the load generator\n\n", ioThreads,
                    workerThreads, cores);
    else
        std::printf("server %d I/O + %d worker threads on CPUs %s (PostgreSQL and nginx there too, in turn);\n"
                    "load generator on CPUs %s\n\n",
                    ioThreads, workerThreads, options.serverCpus.Text().c_str(), options.loadCpus.Text().c_str());
    std::printf("%-34s %12s %9s %9s %8s %14s\n", "GetUserData", "answers/s", "p50 ms", "p99 ms", "failed",
                "server CPU us");
    // The server's own CPU time per answer (its database's processes not counted): steadier than
    // the rates on a busy machine.
    for (const BackendFigures& b : backends)
        std::printf("%-34s %12.0f %9.2f %9.2f %8llu %14.1f\n", (b.name + " GetUserData").c_str(), b.userData.PerSecond(),
                    b.userData.p50Ms, b.userData.p99Ms, static_cast<unsigned long long>(b.userData.failures),
                    b.userData.answers > 0 ? 1e6 * b.userDataCpuSeconds / static_cast<double>(b.userData.answers) : 0);
    if (haveNginx) {
        PrintLoadRow(("nginx fixed 200 (" + std::to_string(ioThreads + workerThreads) + " workers)").c_str(), ceiling);
        for (const BackendFigures& b : backends)
            std::printf("%-34s %11.1f%%\n", (b.name + " / nginx").c_str(), 100.0 * b.userData.PerSecond() / ceiling.PerSecond());
    } else {
        std::printf("%-34s %s\n", "nginx", options.nginx ? "not installed (apt-get install nginx-light)" : "skipped");
    }
    std::printf("\nSignIn, argon2id t=%d m=%d KiB p=%d, %d connections\n", cost.value("iterations", 3),
                cost.value("memoryKiB", 65536), cost.value("parallelism", 1), signInConnections);
    std::printf("%-34s %12s %12s %16s %9s\n", "", "answers/s", "server CPU", "answers/CPU-s", "p50 ms");
    for (const BackendFigures& b : backends) {
        const double cpuPerSecond = b.signInCpuSeconds / b.signIn.seconds;
        std::printf("%-34s %12.1f %11.2fx %16.1f %9.1f\n", (b.name + " SignIn").c_str(), b.signIn.PerSecond(), cpuPerSecond,
                    b.signInCpuSeconds > 0 ? static_cast<double>(b.signIn.answers) / b.signInCpuSeconds : 0, b.signIn.p50Ms);
    }
    std::printf("\nGetGameConfig (4 connections) while 64 connections sign in without pause\n");
    std::printf("%-34s %12s %9s %9s %8s\n", "", "answers/s", "p50 ms", "p99 ms", "failed");
    for (const BackendFigures& b : backends) {
        PrintLoadRow((b.name + " GetGameConfig").c_str(), b.configUnderFlood);
        PrintLoadRow((b.name + " SignIn flood").c_str(), b.floodSignIns);
    }
    std::printf("\nBuySkill: %d rounds of %d concurrent connections on one account (%d coins, skills of 60-100)\n",
                kRounds, kBuyers, kStarterCoins);
    for (const BackendFigures& b : backends)
        std::printf("%-34s double spends %d/%d, server errors %d\n", (b.name + " BuySkill").c_str(), b.doubleSpends,
                    b.buyAttempts, b.buyErrors);
    if (haveNginx)
        for (const BackendFigures& b : backends) {
            const double share = b.name == "SQLite" ? 40 : 20;
            const bool met = b.userData.PerSecond() >= share / 100 * ceiling.PerSecond() && b.userData.p99Ms < 10;
            std::printf("%s GetUserData target (>= %.0f%% of nginx, p99 < 10 ms): %s\n", b.name.c_str(), share,
                        met ? "met" : "NOT met");
        }
    int spends = 0;
    for (const BackendFigures& b : backends) spends += b.doubleSpends;
    return spends == 0 ? 0 : 1;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Bench

int main(int argc, char** argv) {
    try {
        return Quillmoor::Lanefall::Bench::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "api_load: %s\n", e.what());
        return 2;
    }
}
