#include "server/api/src/ApiServer.h"

#include <fcntl.h>
#include <unistd.h>

#include "server/api/src/Logger.h"
#include "server/api/src/PasswordResetRoute.h"
#include "server/api/src/SigningSecret.h"

namespace Quillmoor::Lanefall::Api {

ApiServer::ApiServer(ServerSettings settings, const std::filesystem::path& dataDir, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {
    CreatePrivateFolder(dataDir);
    CreatePrivateFolder(dataDir / "logs");
    CreatePrivateFile(dataDir / "logs" / "lanefall-api.log");
    Logger::SetRotation(settings_.logRotation.maxBytes, settings_.logRotation.keepFiles);
    Logger::OpenFile(dataDir / "logs" / "lanefall-api.log");
    ioThreads_ = settings_.IoThreadCount();
    const int hashThreads = settings_.PasswordHashThreadCount();
    // One connection per thread that runs calls: a call never waits for another's connection.
    const int callThreads = settings_.workerThreads > 0 ? settings_.workerThreads : ioThreads_;
    database_ = Database::Open(DatabaseUrl::Parse(settings_.database), dataDir / kDatabaseFile,
                               static_cast<std::size_t>(callThreads + hashThreads), settings_.sqliteSynchronous);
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
    ApiDispatcher::AsyncHandler userDataAsync;
    if (database_->dialect() == Dialect::Postgresql && settings_.postgresqlPipeline && settings_.workerThreads == 0) {
        pipelines_.resize(static_cast<std::size_t>(ioThreads_));
        userDataAsync = [this](const ApiDispatcher::Context& context, const ProfileService::Reply& reply) {
            PgPipeline* pipeline = PipelineOfThisThread();
            if (!pipeline) return false;
            ProfileService::GetUserData(*pipeline, context.userId, context.uncheckedSessionId, reply);
            return true;
        };
    }
    dispatcher_ = std::make_unique<ApiDispatcher>(
        Envelope(settings_.requestRotationTail, settings_.requestRotationHead),
        ApiDispatcher::Services{*accounts_, *profiles_, *gameConfig_, *matches_, *wheel_, *messages_, *events_,
                                settings_.leaderboardSize, userDataAsync});
    HttpServer::Options options;
    options.address = settings_.bindAddress;
    options.port = settings_.port;
    options.ioThreads = ioThreads_;
    options.workerThreads = settings_.workerThreads;
    options.maxConnections = settings_.maxConnections;
    // Each thread that runs calls also has a read connection of its own (ReadSession), and on
    // PostgreSQL a pipelined one.
    options.reservedDescriptors = 64 + static_cast<std::size_t>(3 * callThreads + hashThreads);
    options.maxBodyBytes = settings_.maxRequestBytes;
    options.readTimeout = std::chrono::seconds(settings_.readTimeoutSeconds);
    options.idleTimeout = std::chrono::seconds(settings_.idleTimeoutSeconds);
    options.shutdownGrace = std::chrono::seconds(settings_.shutdownGraceSeconds);
    http_ = std::make_unique<HttpServer>(
        options, HttpServer::Handler([this](HttpRequest request, const HttpServer::Respond& respond) { Route(request, respond); }));
    hashing_ = std::make_unique<BoundedWorkQueue>(hashThreads, static_cast<std::size_t>(settings_.passwordHashQueue));
}

ApiServer::~ApiServer() { Stop(); }

void ApiServer::Start() {
    http_->Start();
    Logger::Info("listening on " + settings_.bindAddress + ":" + std::to_string(http_->Port()) + " (" +
                 std::to_string(ioThreads_) + " I/O threads, " + std::to_string(hashing_->threads()) +
                 " for password hashes, at most " + std::to_string(http_->MaxConnections()) + " connections)");
}

// The HTTP server waits for the hashes in progress, then the pool stops.
void ApiServer::Stop() {
    if (http_) http_->Stop();
    if (hashing_) hashing_->Stop();
}

namespace {
constexpr const char* kJson = "application/json; charset=utf-8";

HttpResponse NotAllowed(const char* allow) {
    return {405, kJson, ApiDispatcher::Failure("method not allowed"), {{"Allow", allow}}};
}
}  // namespace

void ApiServer::Route(const HttpRequest& request, const HttpServer::Respond& respond) const {
    if (request.path == settings_.endpointPath) {
        if (request.method != "POST") return respond(NotAllowed("POST"));
        auto call = std::make_shared<ApiDispatcher::Request>(dispatcher_->Read(request.body, request.clientAddress));
        if (!call->call || !call->call->hashesPassword) {
            const bool later = dispatcher_->RunAsync(*call, [respond](ApiDispatcher::Answer answer) {
                respond({answer.status, kJson, std::move(answer.body), {}});
            });
            if (later) return;
            const ApiDispatcher::Answer answer = dispatcher_->Run(*call);
            return respond({answer.status, kJson, answer.body, {}});
        }
        const bool queued = hashing_->TrySubmit([this, call, respond] {
            const ApiDispatcher::Answer answer = dispatcher_->Run(*call);
            respond({answer.status, kJson, answer.body, {}});
        });
        if (!queued) {
            Logger::Warning("password hashing queue full: " + call->api + " refused");
            respond({503, kJson, ApiDispatcher::Failure("server busy"), {{"Retry-After", "1"}}});
        }
        return;
    }
    if (request.path == PasswordResetRoute::kPath) {
        // Hashes the new password: on the hashing pool like SignIn and SignUp, never on an I/O thread.
        if (request.method != "POST") return respond(PasswordResetRoute::Answer(*accounts_, request));
        const bool queued = hashing_->TrySubmit([this, request, respond] {
            respond(PasswordResetRoute::Answer(*accounts_, request));
        });
        if (!queued) respond({503, kJson, ApiDispatcher::Failure("server busy"), {{"Retry-After", "1"}}});
        return;
    }
    if (request.path == "/generate_204") {
        if (request.method != "GET" && request.method != "HEAD") return respond(NotAllowed("GET, HEAD"));
        return respond({204, "", "", {}});
    }
    if (request.path == "/health") {
        if (request.method != "GET") return respond(NotAllowed("GET"));
        try {
            const int version = database_->SchemaVersion();
            return respond({200, kJson, R"({"status":"ok","schemaVersion":)" + std::to_string(version) + "}", {}});
        } catch (const std::exception& e) {
            Logger::Error(std::string("health check failed: ") + e.what());
            return respond({503, kJson, R"({"status":"database unavailable"})", {}});
        }
    }
    respond({404, kJson, ApiDispatcher::Failure("not found"), {}});
}

PgPipeline* ApiServer::PipelineOfThisThread() {
    const int index = http_->ThisThreadsIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= pipelines_.size()) return nullptr;
    std::unique_ptr<PgPipeline>& pipeline = pipelines_[static_cast<std::size_t>(index)];
    // Only thread `index` reaches this element, so it needs no lock.
    if (!pipeline)
        pipeline = std::make_unique<PgPipeline>(*http_->ThisThreadsLoop(), database_->connectText(),
                                                std::vector<PgPipeline::Statement>{ProfileService::UserDataStatement()});
    return pipeline.get();
}

void ApiServer::CreatePrivateFolder(const std::filesystem::path& folder) {
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

void ApiServer::CreatePrivateFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace Quillmoor::Lanefall::Api
