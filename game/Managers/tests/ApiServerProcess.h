// A real lanefall-api process for the API client's tests: started on a free port with a fresh data
// folder and a copy of the repository's configuration, stopped with SIGTERM. Header-only: the test
// build compiles only the *Test.cpp files.
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace Quillmoor::Lanefall::test {

class ApiServerProcess {
public:
    ApiServerProcess() = default;
    ~ApiServerProcess();
    ApiServerProcess(const ApiServerProcess&) = delete;
    ApiServerProcess& operator=(const ApiServerProcess&) = delete;

    // Spawns the server and reads its "listening on 127.0.0.1:<port>" line; false (with `error`
    // set) when it cannot be started or says something else. `port` 0 takes a free one; a stopped
    // server comes back where it was with Start(port()).
    bool Start(int port = 0);
    // Ends the process and waits for it; nothing happens when it is not running.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const;
    const std::string& error() const { return error_; }
    // The server's data folder (its database), for operator commands run beside it.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Changes the game configuration the server is given, before Start.
    std::function<void(nlohmann::json& game)> editGameConfig;

    // Edits the test copy of server.json before the next Start writes it (a test that signs up more
    // accounts from loopback than one address may in an hour, say).
    std::function<void(nlohmann::json&)> editServerJson;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path dataDir_;
    std::string error_;
};

namespace detail {
// Long enough for a first start that creates the database; only a broken server waits this out.
constexpr int kStartTimeoutMs = 20000;
}  // namespace detail

inline ApiServerProcess::~ApiServerProcess() { Stop(); }

inline bool ApiServerProcess::Start(int port) {
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("lanefall-api-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);

    int out[2];
    if (::pipe(out) != 0) return error_ = "pipe failed", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string binary = LANEFALL_API_BINARY, data = dataDir_.string();
    // The tests play whole matches in a fraction of a second of the server's clock; the server
    // would refuse their rewards as implausibly short battles.
    const std::filesystem::path config = dataDir_ / "config";
    std::filesystem::create_directories(config);
    if (editGameConfig) {
        nlohmann::json game = nlohmann::json::parse(std::ifstream(std::filesystem::path(LANEFALL_API_CONFIG) / "game.json"));
        editGameConfig(game);
        std::ofstream(config / "game.json") << game.dump(2);
    } else {
        std::filesystem::copy_file(std::filesystem::path(LANEFALL_API_CONFIG) / "game.json", config / "game.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    nlohmann::json serverJson = nlohmann::json::parse(std::ifstream(std::filesystem::path(LANEFALL_API_CONFIG) / "server.json"));
    serverJson["matchRules"]["minBattleSeconds"] = 0;
    if (editServerJson) editServerJson(serverJson);
    std::ofstream(config / "server.json") << serverJson.dump(2);
    const std::string configDir = config.string();
    std::vector<std::string> args = {binary, "--port", std::to_string(port), "--data-dir", data, "--config", configDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        pid_ = -1;
        return error_ = "cannot start " + binary, false;
    }

    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, detail::kStartTimeoutMs) > 0) {
        char buffer[256];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    line = line.substr(0, line.find('\n'));
    const std::string prefix = "listening on 127.0.0.1:";
    if (!line.starts_with(prefix)) {
        Stop();
        return error_ = "server said \"" + line + "\"", false;
    }
    port_ = std::stoi(line.substr(prefix.size()));
    return true;
}

inline void ApiServerProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (!dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        dataDir_.clear();
    }
}

inline std::string ApiServerProcess::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace Quillmoor::Lanefall::test
