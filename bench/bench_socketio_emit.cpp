// The room client's emit as the main thread pays for it: SendGameplayMessage of a "CreateUnit"
// sync event encodes the JSON (and enciphers it when the host says so) and queues it for the send
// worker; the socket work happens on the worker and the client's I/O thread. The client is in a
// room of the official socket.io test server (node, on loopback), so the worker really sends while
// the main thread is measured. Prints the median, 99th percentile and mean per send in
// microseconds, plain and enciphered, and the events per second the whole path delivered.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "plugins/socketio/SocketIONetwork.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/SyncData.h"

extern char** environ;

namespace {
using namespace Quillmoor::Networking;
using Clock = std::chrono::steady_clock;

struct Server {
    pid_t pid = 0;
    int port = 0;
    explicit Server(bool encryption) {
        std::string node = LANEFALL_NODE, script = LANEFALL_SIO_SERVER;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string("LANEFALL_ROOMS_DIR=") + LANEFALL_ROOMS_DIR);
        // The room server's heartbeat, not the tests' short one.
        env.push_back("SIO_PING_INTERVAL=10000");
        env.push_back("SIO_PING_TIMEOUT=10000");
        if (encryption) {
            env.push_back(std::string("SIO_CIPHER_KEY=") + "R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA");
            env.push_back(std::string("SIO_CIPHER_IV=") + "O18UdC6aylg36KTQ");
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {node.data(), script.data(), nullptr};
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        port = line.empty() ? 0 : std::stoi(line);
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

template <class Done> bool Frames(SocketIONetwork& network, Done done) {
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!done() && Clock::now() < deadline) {
        network.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool Run(int port, bool encryption) {
    ServerData data;
    data.serverType = ServerType::Local;
    data.servers.push_back({ServerType::Local, "ws://127.0.0.1", port, encryption, false, TransportType::WebSocket, ClientLogLevel::Error});
    SocketIONetwork network;
    network.Start(data);
    int received = 0, disconnects = 0;
    auto sub = network.GameEventReceivedEvent.Subscribe([&](const GameEvent&) { ++received; });
    auto lost = network.DisconnectedEvent.Subscribe([&] { ++disconnects; });
    network.Connect();
    if (!Frames(network, [&] { return network.GetConnectionState() == ConnectionState::Connected; })) return false;
    network.HostRoom({"Development", "", false}, {"bench", "Bench"});
    if (!Frames(network, [&] { return network.GetConnectionState() == ConnectionState::JoinedRoom; })) return false;

    ClientGameplayEvent<SyncData<Quillmoor::Lanefall::Networking::CreateUnitSyncData>> event;
    event.type = GameplayEventType::SyncData;
    event.dataType = "CreateUnit";
    event.data = {"All", {"5f0c2a7e-1d3b-4c55-9a8e-2b7c1d9e0f11", 3, "Left", 0}};
    constexpr int kBatches = 40, kBatch = 500;
    std::vector<double> micros;
    micros.reserve(kBatches * kBatch);
    auto start = Clock::now();
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kBatch; ++i) {
            event.data.data.unitId = b * kBatch + i;
            auto t0 = Clock::now();
            network.SendGameplayMessage(event);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        // A frame between bursts, as the game would have; not measured.
        network.Update();
    }
    int sent = kBatches * kBatch;
    bool all = Frames(network, [&] { return received == sent; });
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(micros.begin(), micros.end());
    double mean = 0;
    for (double m : micros) mean += m;
    mean /= static_cast<double>(micros.size());
    const char* name = encryption ? "enciphered" : "plain";
    std::printf("emit_main_thread_us_%s median %.2f p99 %.2f mean %.2f (%d sends)\n", name, micros[micros.size() / 2],
                micros[micros.size() * 99 / 100], mean, sent);
    std::printf("emit_round_trip_events_per_second_%s %.0f%s\n", name, received / seconds,
                all ? "" : disconnects ? " (the connection was lost)" : " (not all came back)");
    return all;
}
}  // namespace

int main() {
    Tools::SetCipher("R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA", "O18UdC6aylg36KTQ");
    for (bool encryption : {false, true}) {
        Server server(encryption);
        if (server.port <= 0) {
            std::fprintf(stderr, "cannot start the socket.io test server (npm ci --prefix server/rooms?)\n");
            return 1;
        }
        if (!Run(server.port, encryption)) return 1;
    }
    return 0;
}
