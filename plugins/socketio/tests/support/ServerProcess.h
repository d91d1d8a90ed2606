// Test support: a server program on loopback for the life of the object. It prints its port as the
// last number of its first line ("4711", "listening on 127.0.0.1:4711"). Freeze stops the process
// (SIGSTOP), so it holds its sockets open and answers nothing: a server that never answers.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Quillmoor::Networking::test {

inline std::filesystem::path SupportDir() { return std::filesystem::path(__FILE__).parent_path(); }

class ServerProcess {
public:
    // `env` entries ("NAME=value") are added to this process's environment.
    ServerProcess(std::vector<std::string> argv, std::vector<std::string> env = {}) {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        environment.push_back(std::string("LANEFALL_ROOMS_DIR=") + LANEFALL_ROOMS_DIR);
        for (auto& e : env) environment.push_back(std::move(e));
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            pid_ = 0;
            throw std::runtime_error("cannot start " + argv[0]);
        }
        port_ = ReadPort(out[0]);
        out_ = out[0];
        if (port_ <= 0) {
            Stop();
            throw std::runtime_error("the server " + argv.back() + " did not report its port");
        }
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& scheme = "ws") const { return scheme + "://127.0.0.1:" + std::to_string(port_); }
    void Freeze() { kill(pid_, SIGSTOP); }
    void Thaw() { kill(pid_, SIGCONT); }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        if (out_ >= 0) close(out_);
        out_ = -1;
    }

private:
    static int ReadPort(int fd) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) break;
            if (c != '\n') {
                line += c;
                continue;
            }
            auto digits = line.find_last_not_of("0123456789");
            std::string tail = digits == std::string::npos ? line : line.substr(digits + 1);
            return tail.empty() ? 0 : std::stoi(tail);
        }
        return 0;
    }

    pid_t pid_ = 0;
    int port_ = 0;
    int out_ = -1;
};

enum class ServerKind { Node, Python };

inline const char* KindName(ServerKind kind) { return kind == ServerKind::Node ? "socketio_node" : "python_socketio"; }

// The small echo server of this folder on the official socket.io (node) or on python-socketio.
inline std::unique_ptr<ServerProcess> StartEchoServer(ServerKind kind, std::vector<std::string> env = {}) {
    if (kind == ServerKind::Node)
        return std::make_unique<ServerProcess>(std::vector<std::string>{LANEFALL_NODE, (SupportDir() / "sio_server.js").string()}, env);
    return std::make_unique<ServerProcess>(std::vector<std::string>{LANEFALL_SYSTEM_PYTHON, "-u", (SupportDir() / "sio_server.py").string()}, env);
}

// The project's room server (server/rooms) on a free port.
inline std::unique_ptr<ServerProcess> StartRoomServer(std::vector<std::string> extraArgs = {}, std::vector<std::string> env = {}) {
    std::vector<std::string> argv{LANEFALL_NODE, std::string(LANEFALL_ROOMS_DIR) + "/src/main.js", "--port", "0", "--log-level", "error"};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    return std::make_unique<ServerProcess>(argv, env);
}

// Runs `poll` (a frame) until `done` holds or `timeout` passes; returns done(). The deadlines are
// generous because the tests share a busy machine; nothing waits for a fixed time.
template <class Poll, class Done>
bool WaitUntil(Poll poll, Done done, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        poll();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace Quillmoor::Networking::test
