// lanefall-api, the game's HTTP API server, in one header: read this first.
//
// Request path: HttpServer (Beast, I/O threads) -> ApiServer::Route (on the I/O thread, or a worker
// with workerThreads) -> ApiDispatcher (envelope, call table, token) -> AccountService /
// ProfileService / GameConfigStore -> Database (SOCI); GetUserData on PostgreSQL through the I/O
// thread's PgPipeline instead, answered when its result comes. Every expected failure is an ApiError, answered {"status":false,"data":reason}.
#pragma once

// Unix seconds, injectable.                              Clock SystemClock()
#include "server/api/src/Clock.h"
// Short failure text for the player.                     class ApiError
#include "server/api/src/ApiError.h"
// server.json.                                           ServerSettings::Load(configDir)
#include "server/api/src/ServerSettings.h"
// --port, --data-dir, --database, --config, --help.      CommandLine::Parse(arguments), Usage()
#include "server/api/src/CommandLine.h"
// Log lines to stderr and the data folder.               Logger::OpenFile(file), Info/Warning/Error(message)
#include "server/api/src/Logger.h"
// Base64 + rotation of request bodies.                   Envelope(tail, head).Encode(json), Decode(body)
#include "server/api/src/Envelope.h"
// Typed, case-tolerant member reads.                     RequestReader(object, what).String/Int/Bool/Object(name)
#include "server/api/src/RequestReader.h"
// sqlite:FILE or postgresql://...; masked for logs.      DatabaseUrl::Parse(text), Problem(text), Masked(text)
#include "server/api/src/DatabaseUrl.h"
// The SQL words that differ between the engines.         SqlDialect::AutoIdColumn, BeginWrite, ForUpdate, LockMigrations
#include "server/api/src/SqlDialect.h"
// SOCI pool over SQLite or PostgreSQL, migrated on open. Database::Open(url, file, n), OpenSqlite, OpenPostgresql, SchemaVersion()
#include "server/api/src/Database.h"
// A pooled session, reconnected when it broke.           PooledSession sql(database)
#include "server/api/src/PooledSession.h"
// The calling thread's own read connection.              ReadSession sql(database)
#include "server/api/src/ReadSession.h"
// libpq pipeline mode on an I/O thread's event loop.     PgPipeline(loop, url, statements).Send(name, parameters, done)
#include "server/api/src/PgPipeline.h"
// The schema's ordered history.                          Migrations::All(), Apply(sql, dialect), CurrentVersion(sql)
#include "server/api/src/Migrations.h"
// BEGIN (IMMEDIATE) ... COMMIT, rolled back by default.  WriteTransaction(sql, dialect), Commit()
#include "server/api/src/WriteTransaction.h"
// E-mail, user name and password rules; case keys.      AccountRules::CheckEmail/CheckUsername/CheckPassword, Key
#include "server/api/src/AccountRules.h"
// Argon2id encoded hashes.                               PasswordHasher(cost).Hash(pw), Verify(hash, pw), VerifyNothing(pw)
#include "server/api/src/PasswordHasher.h"
// The server-only signing secret.                        SigningSecret::Load(dataDir)
#include "server/api/src/SigningSecret.h"
// HS256 JWTs: issue and check claims.                    TokenService.Issue(userId), Verify(token, why)
#include "server/api/src/TokenService.h"
// Verified tokens remembered per thread.                 VerifiedTokenCache.Find(token), Remember(token, entry)
#include "server/api/src/VerifiedTokenCache.h"
// Failed sign-ins: pair delay, e-mail/address ceilings.  SignInLimiter.Reserve, Succeeded, DelayAfter
#include "server/api/src/SignInLimiter.h"
// Fixed-window counts per scope in the database.         RateLimiter(clock).Take(sql, scope, limit), Available
#include "server/api/src/RateLimiter.h"
// Jobs off the request threads.                          BackgroundWorker.Post(job), Drain()
#include "server/api/src/BackgroundWorker.h"
// The mail outbox and its SMTP transport (libcurl).      Outbox.Add(sql, to, subject, body), Flush(); MailTransport.Send
#include "server/api/src/Outbox.h"
// game.json, reloaded on change; skill prices.           GameConfigStore(file).Current(), Parse(text)
#include "server/api/src/GameConfigStore.h"
// RewardInfoConfig: check, sum with gifts, credit.       RewardInfo::Check(reward, where), Sum(reward), Credit(sql, user, totals)
#include "server/api/src/RewardInfo.h"
// Unbiased draws from OpenSSL RAND_bytes.                SecureRandom::Below(bound)
#include "server/api/src/SecureRandom.h"
// GetUserData's answer, written straight to text.        UserDataAnswer.Text(), Document()
#include "server/api/src/UserDataAnswer.h"
// Balances, loadout, tutorial, purchases, leaderboard.   ProfileService.GetUserData, SetUserData, BuySkill, Leaderboard, CreateStarterProfile
#include "server/api/src/ProfileService.h"
// Register, advance and reward matches.                  MatchService.Register, Update, Rewards, Decide
#include "server/api/src/MatchService.h"
// When a match's reward is credited or refused.          MatchSettlement::Settle(sql, dialect, settings, match, winner, now)
#include "server/api/src/MatchSettlement.h"
// The wheel of fortune.                                  WheelService.Spin(user, watchedAd), Draw(wheel)
#include "server/api/src/WheelService.h"
// Global, direct and system messages; online flag.       MessageService.Get, Send, AddSystem, SetOnline
#include "server/api/src/MessageService.h"
// RegisterEvent's analytics rows.                        EventLog.Record(user, type, actionType, data)
#include "server/api/src/EventLog.h"
// Sign-up/in/out, tokens, password resets.               AccountService.SignUp, SignIn, Authenticate, SignOut, RequestPasswordReset, CompletePasswordReset
#include "server/api/src/AccountService.h"
// The envelope's JSON, its common shape without parser.  EnvelopeJson::Parse(text)
#include "server/api/src/EnvelopeJson.h"
// An answer's data: a document or text written already.  AnswerData(document), AnswerData::Written(text)
#include "server/api/src/AnswerData.h"
// The call table and the answer envelope.                ApiDispatcher.Handle(body, address), Success(data), Failure(reason)
#include "server/api/src/ApiDispatcher.h"
// POST /account/reset-password/complete.                PasswordResetRoute::Answer(accounts, request)
#include "server/api/src/PasswordResetRoute.h"
// Beast HTTP/1.1 with a worker pool.                     HttpServer(options, handler).Start(), Port(), Stop()
#include "server/api/src/HttpServer.h"
// Operator commands (lanefall-api admin ...).            AdminCommand::Run(arguments, out, err), SetMaintenance(file, on)
#include "server/api/src/AdminCommand.h"
// Everything wired together.                             ApiServer(settings, dataDir, clock).Start(), Port(), Stop(), Route(request)
#include "server/api/src/ApiServer.h"
