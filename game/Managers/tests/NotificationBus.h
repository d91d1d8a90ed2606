// A private session bus with a small notification service on it, for the notification tests:
// dbus-run-session running support/notification_server.py. The service says what it was asked
// on its standard output, one JSON line each; closing its standard input ends it and its bus.
// Header-only: the test build compiles only the *Test.cpp files.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace Quillmoor::Lanefall::test {

class NotificationBus {
public:
    NotificationBus() = default;
    ~NotificationBus() { Stop(); }
    NotificationBus(const NotificationBus&) = delete;
    NotificationBus& operator=(const NotificationBus&) = delete;

    // Starts the bus and the service, owning `name` (another name than the service's leaves the bus
    // without one), and waits for it to be ready; false with `error` set when it does not come up.
    bool Start(const std::string& name = "org.freedesktop.Notifications", const std::string& capabilities = "body") {
        int in[2], out[2];
        // Close-on-exec, so no other child holds the service's input open.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return error_ = "pipe failed", false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> args = {LANEFALL_DBUS_RUN_SESSION, "--", LANEFALL_NOTIFY_PYTHON, LANEFALL_NOTIFICATION_SERVER,
                                         "--name", name, "--capabilities", capabilities};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
        if (spawned != 0) {
            pid_ = -1;
            return error_ = std::string("cannot start ") + args[0], false;
        }
        // Long enough for a loaded machine to start python; only a broken set-up waits it out.
        while (address_.empty()) {
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, 20000) <= 0 || !ReadLines()) return error_ = "the notification service did not come up", false;
            for (const auto& event : events_)
                if (event.contains("ready")) address_ = event["ready"].get<std::string>();
        }
        return true;
    }
    void Stop() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        if (output_ >= 0) ::close(output_);
        output_ = -1;
    }

    const std::string& address() const { return address_; }
    const std::string& error() const { return error_; }
    // The notifications shown so far (their id, appName, replaces, summary, body), oldest first.
    std::vector<nlohmann::json> Shown() { return Events("notify"); }
    // The ids taken back so far.
    std::vector<nlohmann::json> Closed() { return Events("close"); }

private:
    std::vector<nlohmann::json> Events(const char* kind) {
        pollfd waiting{output_, POLLIN, 0};
        while (output_ >= 0 && ::poll(&waiting, 1, 0) > 0 && ReadLines()) {
        }
        std::vector<nlohmann::json> found;
        for (const auto& event : events_)
            if (event.contains(kind)) found.push_back(event[kind]);
        return found;
    }
    // Reads what is there and splits it into events; false at the end of the output.
    bool ReadLines() {
        char chunk[4096];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(n));
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            events_.push_back(nlohmann::json::parse(pending_.substr(0, end), nullptr, false));
            pending_.erase(0, end + 1);
        }
        return true;
    }

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
    std::string address_, error_, pending_;
    std::vector<nlohmann::json> events_;
};

}  // namespace Quillmoor::Lanefall::test
