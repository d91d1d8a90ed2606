// Test support: a tiny raw TCP server on loopback that misbehaves in one chosen way, for the
// client's bad-input tests. It answers every connection the same way until it is destroyed.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Base64.h"

namespace Quillmoor::Networking::test {

// One thread accepts and serves connections one after another, so a client whose connection is
// being served holds up those behind it. The socket is already listening when the constructor
// returns, so Url can be used at once.
class RawServer {
public:
    enum class Behaviour {
        Garbage,        // answers the request with bytes that are not HTTP, then closes
        MidFrameClose,  // accepts the WebSocket (or answers 200), then closes inside the first frame (body)
        Silent,         // accepts and reads, never answers, keeps the connection open
        BadOpen,        // a well-formed WebSocket frame (or 200 body) whose open packet is not JSON
    };

    explicit RawServer(Behaviour behaviour) : behaviour_(behaviour) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays zero, which lets the system pick a free one; getsockname then reads which
        // it was.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 16) != 0)
            throw std::runtime_error("raw server: cannot listen");
        socklen_t length = sizeof address;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Run uses the listening socket from its first step.
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters: the loops notice stop_ within one 20 ms poll, and only after the join are
    // the sockets closed, so none is closed while the thread still uses it. The join also makes
    // open_ readable here without a lock.
    ~RawServer() {
        stop_ = true;
        thread_.join();
        for (int fd : open_) close(fd);
        close(listen_);
    }

    std::string Url(const std::string& scheme) const { return scheme + "://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_.load(); }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The short timeout keeps accept from blocking for good, so stop_ is looked at again
            // even when nobody connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            // Counted on accept, before a request is read, so a connection that sends nothing
            // counts too.
            ++connections_;
            Serve(fd);
        }
    }

    // Reads up to the blank line that ends the HTTP headers. If the peer closes, a read fails or
    // the server is stopping, it returns what has arrived so far, which may be empty.
    std::string ReadRequest(int fd) {
        std::string request;
        char buffer[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        return request;
    }

    // Computes the WebSocket handshake answer: the client's key plus the protocol's fixed GUID,
    // hashed with SHA-1 and written as Base64. Without the header, as in a polling request, it
    // returns an empty text.
    static std::string AcceptKey(const std::string& request) {
        auto at = request.find("Sec-WebSocket-Key:");
        if (at == std::string::npos) at = request.find("sec-websocket-key:");
        if (at == std::string::npos) return "";
        // 18 is the length of the header name with its colon, the same in both spellings.
        auto start = request.find_first_not_of(' ', at + 18);
        std::string key = request.substr(start, request.find("\r\n", start) - start) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
        return Quillmoor::Lanefall::Protocol::Base64::Encode(std::string(reinterpret_cast<char*>(digest), sizeof digest));
    }

    static void Send(int fd, const std::string& bytes) { (void)!write(fd, bytes.data(), bytes.size()); }

    void Serve(int fd) {
        std::string request = ReadRequest(fd);
        bool webSocket = request.find("transport=websocket") != std::string::npos;
        // Built for every request but sent only in the WebSocket branches.
        std::string upgrade = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
                              AcceptKey(request) + "\r\n\r\n";
        switch (behaviour_) {
            case Behaviour::Garbage:
            {
                // The start of a TLS hello, then text: nothing an HTTP parser accepts.
                static const char kGarbage[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http at all\r\n\r\n";
                // The length is passed because the bytes contain zeros: as a plain C string this
                // would end after four bytes. The -1 leaves out the terminating zero.
                Send(fd, std::string(kGarbage, sizeof kGarbage - 1));
            }
                break;
            case Behaviour::MidFrameClose:
                // 0x81 marks a final text frame and 0x64 announces 100 bytes, but only 8 follow,
                // so the length is 2 + 8 = 10. The literal is split so that the 0 is not read as
                // part of the hex escape.
                if (webSocket) Send(fd, upgrade + std::string("\x81\x64" "0{\"sid\":", 10));
                else Send(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\n0{\"sid\":");
                break;
            case Behaviour::Silent:
                // Returning here skips the close below; the destructor closes the socket instead.
                open_.push_back(fd);
                return;
            case Behaviour::BadOpen:
                // Here the announced length is true: 0x0a is 10, the size of the payload, so the
                // frame is complete and only its content is wrong.
                if (webSocket) Send(fd, upgrade + std::string("\x81\x0a" "0{not json", 12));
                else Send(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 10\r\n\r\n0{not json");
                // Waits for the client to close or send more, so that it meets the bad packet and
                // not an early close.
                ReadRequest(fd);
                break;
        }
        close(fd);
    }

    Behaviour behaviour_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> open_;
    std::thread thread_;
};

}  // namespace Quillmoor::Networking::test
