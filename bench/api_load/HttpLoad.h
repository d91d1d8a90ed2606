// Closed-loop HTTP/1.1 load over keep-alive connections to 127.0.0.1: every connection sends one
// request, waits for the whole answer, records the latency and sends the next. A few threads each
// drive their share of the connections with epoll, so the generator is not the bottleneck.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Quillmoor::Lanefall::Bench {

using Clock = std::chrono::steady_clock;

// Returns a blocking socket that the caller owns and must close. On a failed connect the
// descriptor is closed before the throw, so a caller that retries in a loop does not leak one per
// attempt.
inline int Connect(unsigned short port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
    }
    // Small requests leave at once. With Nagle's algorithm on, a segment could wait for an earlier
    // acknowledgement and that wait would be counted as latency.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// There is no Connection header because HTTP/1.1 keeps the connection open by default, which lets
// callers reuse it. Content-Length counts the body's bytes, not its characters.
inline std::string PostRequest(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct HttpAnswer {
    int status = 0;
    std::string body;
};

// Takes one whole answer off the front of `buffer`; false while it is incomplete.
inline bool TakeAnswer(std::string& buffer, HttpAnswer& answer) {
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t length = 0;
    // Starts after the status line and visits each header line. The last header ends where the
    // blank line begins, so `next` is found for every line before `end`; with no headers the loop
    // does not run.
    for (std::size_t line = buffer.find("\r\n") + 2; line < end;) {
        const std::size_t next = buffer.find("\r\n", line);
        // The name and its colon are 15 characters, matched in any case. For "Content-Length: 29"
        // the remaining text is " 29", and stoul skips the space and gives 29.
        if (next - line > 15 && strncasecmp(buffer.data() + line, "content-length:", 15) == 0)
            length = std::stoul(buffer.substr(line + 15, next - line - 15));
        line = next + 2;
    }
    // An answer without a Content-Length header is taken as having an empty body. Until the full
    // length has arrived the buffer stays untouched, so the caller can append more and try again.
    if (buffer.size() < end + 4 + length) return false;
    // In "HTTP/1.1 200 OK" the status code is the three characters from offset 9.
    answer.status = std::stoi(buffer.substr(9, 3));
    answer.body = buffer.substr(end + 4, length);
    // Only this answer's bytes go; what follows stays as the start of the next one.
    buffer.erase(0, end + 4 + length);
    return true;
}

// One request and its answer on a blocking connection (set-up calls).
inline HttpAnswer Exchange(int fd, const std::string& request) {
    for (std::size_t sent = 0; sent < request.size();) {
        // A send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("send failed");
        sent += static_cast<std::size_t>(n);
    }
    std::string buffer;
    HttpAnswer answer;
    char chunk[16384];
    while (!TakeAnswer(buffer, answer)) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) throw std::runtime_error("the connection closed before the answer");
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return answer;
}

// `answers` holds only the good answers, so PerSecond and the percentiles leave failures out.
struct LoadResult {
    std::uint64_t answers = 0;
    std::uint64_t failures = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double PerSecond() const { return seconds > 0 ? static_cast<double>(answers) / seconds : 0; }
};

// `connections` connections send `request` for `warmup` + `measure`; only answers completed in the
// measured window count. An answer is a failure unless it is HTTP 200 and its body starts with
// `expectedPrefix` (when given). `onWindow` runs at the start and end of the measured window.
template <class Hook>
LoadResult RunLoad(unsigned short port, const std::string& request, const std::string& expectedPrefix, int connections,
                   int threads, std::chrono::milliseconds warmup, std::chrono::milliseconds measure, Hook&& onWindow) {
    struct Connection {
        int fd = -1;
        // Bytes received but not yet taken as a whole answer, kept from one read to the next.
        std::string in;
        std::size_t sentBytes = 0;
        Clock::time_point started;
    };
    const Clock::time_point begin = Clock::now();
    // All threads share these two instants, so connecting uses up part of the warm-up.
    const Clock::time_point windowStart = begin + warmup;
    const Clock::time_point windowEnd = windowStart + measure;
    // Each worker writes only to its own slot, so no lock is needed; the slots are read after the
    // join.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
    std::vector<std::uint64_t> failures(static_cast<std::size_t>(threads), 0);
    std::vector<std::thread> workers;
    std::atomic<bool> failed{false};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // The remainder goes to the first threads: 10 connections on 4 threads are split 3, 3,
            // 2, 2.
            const int share = connections / threads + (t < connections % threads ? 1 : 0);
            std::vector<Connection> conns(static_cast<std::size_t>(share));
            const int poller = ::epoll_create1(0);
            auto send = [&](Connection& c) {
                while (c.sentBytes < request.size()) {
                    const ssize_t n = ::send(c.fd, request.data() + c.sentBytes, request.size() - c.sentBytes, MSG_NOSIGNAL);
                    if (n < 0 && errno == EAGAIN) return;
                    if (n <= 0) {
                        failed = true;
                        return;
                    }
                    c.sentBytes += static_cast<std::size_t>(n);
                }
            };
            // Called only for the first request and after a whole answer, which keeps one request
            // in flight per connection. The clock starts before the send, so latency includes
            // sending.
            auto start = [&](Connection& c) {
                c.sentBytes = 0;
                c.started = Clock::now();
                send(c);
            };
            for (std::size_t i = 0; i < conns.size(); ++i) {
                conns[i].fd = Connect(port);
                epoll_event event{};
                event.events = EPOLLIN;
                event.data.u64 = i;
                ::epoll_ctl(poller, EPOLL_CTL_ADD, conns[i].fd, &event);
            }
            for (Connection& c : conns) start(c);
            std::size_t open = conns.size();
            epoll_event events[64];
            char chunk[16384];
            HttpAnswer answer;
            while (open > 0 && !failed) {
                // The one-second timeout lets a worker with no traffic notice that another one has
                // set `failed`.
                const int ready = ::epoll_wait(poller, events, 64, 1000);
                for (int e = 0; e < ready; ++e) {
                    Connection& c = conns[events[e].data.u64];
                    // One read per event is enough: epoll is level-triggered here and reports the
                    // socket again while data remains.
                    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
                    if (n <= 0) {
                        failed = true;
                        break;
                    }
                    c.in.append(chunk, static_cast<std::size_t>(n));
                    while (TakeAnswer(c.in, answer)) {
                        const Clock::time_point now = Clock::now();
                        // The completion time decides, so a request sent during warm-up counts if
                        // its answer ends inside the window.
                        if (now >= windowStart && now < windowEnd) {
                            const bool good = answer.status == 200 && answer.body.compare(0, expectedPrefix.size(), expectedPrefix) == 0;
                            if (good) latencies[t].push_back(std::chrono::duration<double, std::milli>(now - c.started).count());
                            else ++failures[t];
                        }
                        // The connection is retired instead of sending again; the worker ends once
                        // its last outstanding answer has arrived.
                        if (now >= windowEnd) {
                            ::epoll_ctl(poller, EPOLL_CTL_DEL, c.fd, nullptr);
                            --open;
                        } else {
                            start(c);
                        }
                    }
                }
            }
            for (Connection& c : conns) ::close(c.fd);
            ::close(poller);
        });
    }
    std::this_thread::sleep_until(windowStart);
    // Runs on the calling thread while the workers keep the load going.
    onWindow(true);
    std::this_thread::sleep_until(windowEnd);
    onWindow(false);
    for (auto& w : workers) w.join();
    if (failed) throw std::runtime_error("a load connection failed");

    LoadResult result;
    std::vector<double> all;
    for (std::size_t t = 0; t < latencies.size(); ++t) {
        all.insert(all.end(), latencies[t].begin(), latencies[t].end());
        result.failures += failures[t];
    }
    std::sort(all.begin(), all.end());
    result.answers = all.size();
    result.seconds = std::chrono::duration<double>(measure).count();
    if (!all.empty()) {
        // With 200 sorted latencies these are indexes 100 and 198; with a single one, both are
        // index 0.
        result.p50Ms = all[all.size() / 2];
        result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return result;
}

}  // namespace Quillmoor::Lanefall::Bench
