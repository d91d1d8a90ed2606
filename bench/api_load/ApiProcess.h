// lanefall-api as the load generator runs it: the real binary on a free port, with its own data
// folder and a copy of the repository's configuration (plus the bench's extra skills), on the data
// folder's SQLite file or on a PostgreSQL URL passed through LANEFALL_API_DATABASE (never argv).
// Calls go out in the protocol's request body, as the game client writes them.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/api_load/ChildProcess.h"
#include "bench/api_load/CpuSet.h"
#include "bench/api_load/HttpLoad.h"
#include "protocol/api/ApiEnvelope.h"

namespace Quillmoor::Lanefall::Bench {

class ApiProcess {
public:
    // `serverJson` and `gameJson` are written into a new configuration folder under `root`.
    // `binary` empty: the lanefall-api of this build. `cpus` empty: wherever the system puts it.
    ApiProcess(const std::filesystem::path& root, const nlohmann::json& serverJson, const nlohmann::json& gameJson,
               const std::string& databaseUrl, const std::string& binary = "", const CpuSet& cpus = {})
        : settings_(serverJson) {
        std::filesystem::create_directories(root / "config");
        std::ofstream(root / "config" / "server.json") << serverJson.dump(2);
        std::ofstream(root / "config" / "game.json") << gameJson.dump(2);
        std::vector<std::string> environment{"LANEFALL_API_DATABASE=" + databaseUrl};
        std::vector<std::string> arguments = cpus.LaunchPrefix();
        for (std::string a : {binary.empty() ? std::string(LANEFALL_API_BINARY) : binary, std::string("--port"),
                              std::string("0"), std::string("--data-dir"), (root / "data").string(),
                              std::string("--config"), (root / "config").string()})
            arguments.push_back(std::move(a));
        process_ = std::make_unique<ChildProcess>(arguments, environment, root / "server.log");
        const std::string line = process_->ReadLine(std::chrono::seconds(60));
        const std::size_t colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos)
            throw std::runtime_error("lanefall-api did not start; see " + (root / "server.log").string());
        port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
        path_ = serverJson.value("endpointPath", std::string("/api"));
    }

    unsigned short port() const { return port_; }
    ChildProcess& process() { return *process_; }

    // The HTTP request the client would send for {"api": api, "data": data}.
    std::string Request(const std::string& api, const nlohmann::json& data) const {
        nlohmann::ordered_json envelope;
        envelope["api"] = api;
        envelope["data"] = data;
        const std::string body = Protocol::ApiEnvelope(settings_.value("requestRotationTail", 7),
                                                       settings_.value("requestRotationHead", 3))
                                     .Encode(envelope.dump());
        return PostRequest(path_, body);
    }

    // One call on a new connection; the parsed answer.
    nlohmann::json Call(const std::string& api, const nlohmann::json& data) const {
        const int fd = Connect(port_);
        const HttpAnswer answer = Exchange(fd, Request(api, data));
        ::close(fd);
        return nlohmann::json::parse(answer.body);
    }

    // Signs up a new account and signs in; the token.
    std::string NewAccount(const std::string& name, const std::string& password) const {
        const nlohmann::json up = Call("SignUp", {{"email", name + "@bench.example"}, {"username", name}, {"password", password}});
        if (up["status"] != true) throw std::runtime_error("sign-up failed: " + up.dump());
        const nlohmann::json in = Call("SignIn", {{"email", name + "@bench.example"}, {"password", password}});
        if (in["status"] != true) throw std::runtime_error("sign-in failed: " + in.dump());
        return in["data"].get<std::string>();
    }

private:
    nlohmann::json settings_;
    std::unique_ptr<ChildProcess> process_;
    unsigned short port_ = 0;
    std::string path_;
};

}  // namespace Quillmoor::Lanefall::Bench
