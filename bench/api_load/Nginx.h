// Debian's nginx answering a fixed 200 on loopback: the ceiling an HTTP server reaches on this
// machine with the same load, so the API's figures can be read against it. It runs from its own
// temporary prefix and configuration on a free port; no system configuration or service is used.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/api_load/ChildProcess.h"
#include "bench/api_load/CpuSet.h"
#include "bench/api_load/HttpLoad.h"

namespace Quillmoor::Lanefall::Bench {

class Nginx {
public:
    static std::string Binary() {
        for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx"})
            if (::access(candidate, X_OK) == 0) return candidate;
        return "";
    }

    // `cpus` not empty: the master and its workers run on those CPUs only.
    Nginx(const std::filesystem::path& prefix, int workers, const CpuSet& cpus = {}) {
        std::filesystem::create_directories(prefix / "temp");
        port_ = FreePort();
        const std::string p = prefix.string();
        std::ofstream(prefix / "nginx.conf")
            << "worker_processes " << workers << ";\n"
            << "daemon off;\npid " << p << "/nginx.pid;\nerror_log " << p << "/error.log warn;\n"
            << "events { worker_connections 4096; }\n"
            << "http {\n  access_log off;\n"
            << "  client_body_temp_path " << p << "/temp/body;\n  proxy_temp_path " << p << "/temp/proxy;\n"
            << "  fastcgi_temp_path " << p << "/temp/fastcgi;\n  uwsgi_temp_path " << p << "/temp/uwsgi;\n"
            << "  scgi_temp_path " << p << "/temp/scgi;\n"
            << "  keepalive_requests 1000000000;\n  keepalive_timeout 60s;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n"
            << "    location / { default_type application/json; return 200 '{\"status\":true,\"data\":\"ok\"}'; }\n"
            << "  }\n}\n";
        std::vector<std::string> arguments = cpus.LaunchPrefix();
        for (std::string a : {Binary(), std::string("-p"), p, std::string("-c"), p + "/nginx.conf", std::string("-e"),
                              p + "/error.log"})
            arguments.push_back(std::move(a));
        process_ = std::make_unique<ChildProcess>(arguments, std::vector<std::string>{}, prefix / "stderr.log");
        for (int i = 0; i < 100; ++i) {
            try {
                ::close(Connect(port_));
                return;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        throw std::runtime_error("nginx did not start; see " + p + "/error.log");
    }

    unsigned short port() const { return port_; }

private:
    static unsigned short FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    unsigned short port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace Quillmoor::Lanefall::Bench
