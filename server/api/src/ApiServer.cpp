#include "server/api/src/ApiServer.h"

#include "server/api/src/Logger.h"
#include "server/api/src/PasswordResetRoute.h"
#include "server/api/src/SigningSecret.h"

namespace Quillmoor::Lanefall::Api {

ApiServer::ApiServer(ServerSettings settings, const std::filesystem::path& dataDir, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {
    std::filesystem::create_directories(dataDir);
    Logger::SetRotation(settings_.logRotation.maxBytes, settings_.logRotation.keepFiles);
    Logger::OpenFile(dataDir / "logs" / "lanefall-api.log");
    // One connection per worker: a handler never waits for another handler's connection.
    database_ = Database::Open(DatabaseUrl::Parse(settings_.database), dataDir / kDatabaseFile,
                               static_cast<std::size_t>(settings_.workerThreads));
    gameConfig_ = std::make_unique<GameConfigStore>(settings_.GameConfigFile());
    hasher_ = std::make_unique<PasswordHasher>(settings_.passwordHash);
    tokens_ = std::make_unique<TokenService>(SigningSecret::Load(dataDir), settings_.tokenIssuer,
                                             settings_.tokenAudience, settings_.tokenLifetimeSeconds, clock_);
    profiles_ = std::make_unique<ProfileService>(*database_, settings_, *gameConfig_, clock_);
    accounts_ = std::make_unique<AccountService>(*database_, settings_, *hasher_, *tokens_, *profiles_, clock_);
    matches_ = std::make_unique<MatchService>(*database_, settings_, clock_);
    wheel_ = std::make_unique<WheelService>(*database_, *gameConfig_, clock_);
    messages_ = std::make_unique<MessageService>(*database_, settings_, clock_);
    events_ = std::make_unique<EventLog>(*database_, settings_, clock_);
    dispatcher_ = std::make_unique<ApiDispatcher>(
        Envelope(settings_.requestRotationTail, settings_.requestRotationHead),
        ApiDispatcher::Services{*accounts_, *profiles_, *gameConfig_, *matches_, *wheel_, *messages_, *events_,
                                settings_.leaderboardSize});
    HttpServer::Options options;
    options.address = settings_.bindAddress;
    options.port = settings_.port;
    options.ioThreads = settings_.ioThreads;
    options.workerThreads = settings_.workerThreads;
    options.maxBodyBytes = settings_.maxRequestBytes;
    options.readTimeout = std::chrono::seconds(settings_.readTimeoutSeconds);
    options.idleTimeout = std::chrono::seconds(settings_.idleTimeoutSeconds);
    options.shutdownGrace = std::chrono::seconds(settings_.shutdownGraceSeconds);
    http_ = std::make_unique<HttpServer>(options, [this](const HttpRequest& request) { return Route(request); });
}

ApiServer::~ApiServer() { Stop(); }

void ApiServer::Start() {
    http_->Start();
    Logger::Info("listening on " + settings_.bindAddress + ":" + std::to_string(http_->Port()));
}

void ApiServer::Stop() {
    if (http_) http_->Stop();
}

HttpResponse ApiServer::Route(const HttpRequest& request) const {
    if (request.path == settings_.endpointPath) {
        if (request.method != "POST") return {405, "application/json; charset=utf-8", ApiDispatcher::Failure("use POST")};
        return {200, "application/json; charset=utf-8", dispatcher_->Handle(request.body, request.clientAddress)};
    }
    if (request.path == PasswordResetRoute::kPath) return PasswordResetRoute::Answer(*accounts_, request);
    if (request.path == "/generate_204" && (request.method == "GET" || request.method == "HEAD")) return {204, "", ""};
    if (request.path == "/health" && request.method == "GET") {
        try {
            const int version = database_->SchemaVersion();
            return {200, "application/json; charset=utf-8",
                    R"({"status":"ok","schemaVersion":)" + std::to_string(version) + "}"};
        } catch (const std::exception& e) {
            Logger::Error(std::string("health check failed: ") + e.what());
            return {503, "application/json; charset=utf-8", R"({"status":"database unavailable"})"};
        }
    }
    return {404, "application/json; charset=utf-8", ApiDispatcher::Failure("not found")};
}

}  // namespace Quillmoor::Lanefall::Api
