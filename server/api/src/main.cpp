// lanefall-api: the game's HTTP API server.
#include <csignal>
#include <iostream>

#include <pthread.h>

#include "server/api/src/AdminCommand.h"
#include "server/api/src/ApiServer.h"
#include "server/api/src/CommandLine.h"
#include "server/api/src/Logger.h"

using namespace Quillmoor::Lanefall::Api;

// Runs either an admin command or the server. The admin word is looked for before the options are
// parsed, and everything after it goes to AdminCommand, whose result becomes the exit code.
// Otherwise the exit code is 0 after help or an orderly stop, 1 when loading or running the server
// throws, and 2 for a bad command line.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "admin")
        return AdminCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << line.error << '\n' << CommandLine::Usage();
        return 2;
    }

    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        ServerSettings settings = ServerSettings::Load(line.configDir);
        // A port given on the command line wins over the one from the settings.
        if (line.port) settings.port = *line.port;
        settings.ApplyDatabaseOverride(line.database);
        ApiServer server(std::move(settings), line.dataDir);
        server.Start();
        // endl flushes, so a program reading this output through a pipe sees the line at once.
        std::cout << "listening on " << server.settings().bindAddress << ':' << server.Port() << std::endl;

        int received = 0;
        // The main thread sleeps here while the server runs, and wakes on either blocked signal.
        // Stopping then happens in ordinary code, free of the limits of a signal handler.
        sigwait(&stopSignals, &received);
        Logger::Info(std::string("stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT"));
        server.Stop();
        Logger::Info("stopped");
    } catch (const std::exception& e) {
        Logger::Error(e.what());
        return 1;
    }
    return 0;
}
