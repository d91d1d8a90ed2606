// The mail outbox: every message the server sends is a row first (the record), and goes out over
// SMTP only when mail is enabled. Unsent rows are retried whenever the outbox is flushed again.
#pragma once
#include <string>

#include <soci/soci.h>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/MailTransport.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class Outbox {
public:
    Outbox(Database& database, const ServerSettings::Mail& settings, Clock clock);

    // Queues a message inside the caller's transaction; its id.
    long long Add(soci::session& sql, const std::string& recipient, const std::string& subject,
                  const std::string& body) const;
    // Sends the unsent messages, oldest first, and marks each sent; stops at the first failure
    // (logged) so a dead mail server is not hammered. Does nothing while mail is off.
    void Flush() const;

private:
    Database& database_;
    bool enabled_;
    MailTransport transport_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
