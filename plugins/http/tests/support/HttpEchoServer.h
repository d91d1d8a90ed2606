// Test support: runs http_echo_server.py (beside this file) on loopback for the life of the object,
// plus a blocking side channel to it that does not go through the code under test.
#pragma once
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "plugins/http/NetworkingService.h"

// POSIX leaves this declaration to the program; it hands the test's environment to the child.
extern char** environ;

namespace Quillmoor::Plugins::Networking::test {

// Construction returns only once the child has printed its port, so Url and Get work at once. The
// object also holds one use of libcurl's global state until it is destroyed, so libcurl users that
// rely on it must go first.
class HttpEchoServer {
public:
    HttpEchoServer() {
        // Located through the path this header was compiled from, so the source tree must be
        // present at run time.
        std::string script = (std::filesystem::path(__FILE__).parent_path() / "http_echo_server.py").string();
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The write end is copied onto standard output before the child closes both originals.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        // The -u switch turns off Python's output buffering; otherwise the port line could sit in
        // the child while ReadPort waits.
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>("-u"), script.data(), nullptr};
        int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a child that dies early gives end of file, and
        // ReadPort stops without waiting out its limit.
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start python3 for the echo server");
        }
        port_ = ReadPort(out[0]);
        close(out[0]);
        if (port_ <= 0) {
            // Needed here because the destructor does not run when the constructor throws.
            Stop();
            throw std::runtime_error("the echo server did not report its port");
        }
        // Comes last, so that none of the throws above leaves it without its matching cleanup.
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~HttpEchoServer() {
        Stop();
        curl_global_cleanup();
    }
    HttpEchoServer(const HttpEchoServer&) = delete;
    HttpEchoServer& operator=(const HttpEchoServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A plain blocking GET; returns the body.
    std::string Get(const std::string& path) const {
        std::string body;
        CURL* easy = curl_easy_init();
        std::string url = Url(path);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 15000L);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        // The plus makes the lambda a plain function pointer, as the variadic setopt requires.
        // Returning fewer bytes than given would make curl abort.
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
        CURLcode result = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        // Catches transport failures only; an HTTP error status still gives CURLE_OK.
        if (result != CURLE_OK) ADD_FAILURE() << "side channel GET " << path << ": " << curl_easy_strerror(result);
        return body;
    }

private:
    // Reads the first line, waiting at most ten seconds for it.
    static int ReadPort(int fd) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Waits in slices of 100 ms, so the deadline is checked even while the child stays
            // silent.
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return std::stoi(line);
            line += c;
        }
        return 0;
    }
    void Stop() {
        // Lets Stop run twice; kill with a pid of 0 would signal the test's whole process group.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int port_ = 0;
};

// Polls the service once per "frame" until done() holds or ten seconds pass; returns done().
template <class Done>
bool PollUntil(NetworkingService& service, Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first poll and up to twice per round, so it must bear
    // being called repeatedly.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        service.Update();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace Quillmoor::Plugins::Networking::test
