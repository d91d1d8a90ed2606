// lanefall-api, the game's HTTP API server, in one header: read this first.
//
// Request path: HttpServer (Beast, I/O threads) -> ApiServer::Route (worker thread) ->
// ApiDispatcher (envelope, call table, token) -> AccountService / ProfileService / GameConfigStore
// -> Database (SOCI). Every expected failure is an ApiError, answered {"status":false,"data":reason}.
#pragma once

// Unix seconds, injectable.                              Clock SystemClock()
#include "Clock.h"
// Short failure text for the player.                     class ApiError
#include "ApiError.h"
// server.json.                                           ServerSettings::Load(configDir)
#include "ServerSettings.h"
// --port, --data-dir, --database, --config, --help.      CommandLine::Parse(arguments), Usage()
#include "CommandLine.h"
// Log lines to stderr and the data folder.               Logger::OpenFile(file), Info/Warning/Error(message)
#include "Logger.h"
// Base64 + rotation of request bodies.                   Envelope(tail, head).Encode(json), Decode(body)
#include "Envelope.h"
// Typed, case-tolerant member reads.                     RequestReader(object, what).String/Int/Bool/Object(name)
#include "RequestReader.h"
// sqlite:FILE or postgresql://...; masked for logs.      DatabaseUrl::Parse(text), Problem(text), Masked(text)
#include "DatabaseUrl.h"
// The SQL words that differ between the engines.         SqlDialect::AutoIdColumn, BeginWrite, ForUpdate, LockMigrations
#include "SqlDialect.h"
// SOCI pool over SQLite or PostgreSQL, migrated on open. Database::Open(url, file, n), OpenSqlite, OpenPostgresql, SchemaVersion()
#include "Database.h"
// A pooled session, reconnected when it broke.           PooledSession sql(database)
#include "PooledSession.h"
// The schema's ordered history.                          Migrations::All(), Apply(sql, dialect), CurrentVersion(sql)
#include "Migrations.h"
// BEGIN (IMMEDIATE) ... COMMIT, rolled back by default.  WriteTransaction(sql, dialect), Commit()
#include "WriteTransaction.h"
// E-mail, user name and password rules; case keys.      AccountRules::CheckEmail/CheckUsername/CheckPassword, Key
#include "AccountRules.h"
// Argon2id encoded hashes.                               PasswordHasher(cost).Hash(pw), Verify(hash, pw), VerifyNothing(pw)
#include "PasswordHasher.h"
// The server-only signing secret.                        SigningSecret::Load(dataDir)
#include "SigningSecret.h"
// HS256 JWTs: issue and check claims.                    TokenService.Issue(userId), Verify(token, why)
#include "TokenService.h"
// Failed sign-ins per e-mail and address.                SignInLimiter.Allowed, RecordFailure, ClearEmail
#include "SignInLimiter.h"
// game.json, reloaded on change; skill prices.           GameConfigStore(file).Current(), Parse(text)
#include "GameConfigStore.h"
// RewardInfoConfig: check, sum with gifts, credit.       RewardInfo::Check(reward, where), Sum(reward), Credit(sql, user, totals)
#include "RewardInfo.h"
// Unbiased draws from OpenSSL RAND_bytes.                SecureRandom::Below(bound)
#include "SecureRandom.h"
// Balances, loadout, tutorial, purchases, leaderboard.   ProfileService.GetUserData, SetUserData, BuySkill, Leaderboard, CreateStarterProfile
#include "ProfileService.h"
// Register, advance and reward matches.                  MatchService.Register, Update, Rewards
#include "MatchService.h"
// The wheel of fortune.                                  WheelService.Spin(user, watchedAd), Draw(wheel)
#include "WheelService.h"
// Global, direct and system messages; online flag.       MessageService.Get, Send, AddSystem, SetOnline
#include "MessageService.h"
// RegisterEvent's analytics rows.                        EventLog.Record(user, type, actionType, data)
#include "EventLog.h"
// Sign-up/in/out, tokens, password resets.               AccountService.SignUp, SignIn, Authenticate, SignOut, RequestPasswordReset, CompletePasswordReset
#include "AccountService.h"
// The call table and the answer envelope.                ApiDispatcher.Handle(body, address), Success(data), Failure(reason)
#include "ApiDispatcher.h"
// Beast HTTP/1.1 with a worker pool.                     HttpServer(options, handler).Start(), Port(), Stop()
#include "HttpServer.h"
// Operator commands (lanefall-api admin ...).            AdminCommand::Run(arguments, out, err), SetMaintenance(file, on)
#include "AdminCommand.h"
// Everything wired together.                             ApiServer(settings, dataDir, clock).Start(), Port(), Stop(), Route(request)
#include "ApiServer.h"
