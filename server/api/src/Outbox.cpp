/*
 * Stores outgoing mail as rows and hands them to the mail transport later. Add writes a row on the
 * caller's session; Flush reads the rows without a sent_at, sends them one by one and stamps those
 * that went out. A row reaches Flush once the transaction that added it has committed.
 */
#include "server/api/src/Outbox.h"

#include <vector>

#include "server/api/src/Logger.h"
#include "server/api/src/PooledSession.h"

namespace Quillmoor::Lanefall::Api {

Outbox::Outbox(Database& database, const ServerSettings::Mail& settings, Clock clock)
    : database_(database), enabled_(settings.enabled), transport_(settings), clock_(std::move(clock)) {}

long long Outbox::Add(soci::session& sql, const std::string& recipient, const std::string& subject,
                      const std::string& body) const {
    const long long now = clock_();
    long long id = 0;
    sql << "INSERT INTO outbox (recipient, subject, body, created_at) VALUES (:r, :s, :b, :t) RETURNING id",
        soci::use(recipient), soci::use(subject), soci::use(body), soci::use(now), soci::into(id);
    return id;
}

void Outbox::Flush() const {
    if (!enabled_) return;
    struct Pending {
        long long id;
        std::string recipient, subject, body;
    };
    std::vector<Pending> pending;
    {
        // This session ends with the block, so it is not held during the slow sending. One call
        // takes at most 50 rows: 120 unsent ones need three.
        PooledSession sql(database_);
        Pending row;
        soci::statement st = (sql.prepare << "SELECT id, recipient, subject, body FROM outbox WHERE sent_at IS NULL"
                                             " ORDER BY id LIMIT 50",
                              soci::into(row.id), soci::into(row.recipient), soci::into(row.subject), soci::into(row.body));
        st.execute();
        while (st.fetch()) pending.push_back(row);
    }
    for (const Pending& message : pending) {
        // An empty text means the message was sent.
        const std::string problem = transport_.Send(message.recipient, message.subject, message.body);
        if (!problem.empty()) {
            Logger::Warning("mail " + std::to_string(message.id) + " not sent: " + problem);
            return;
        }
        const long long now = clock_();
        PooledSession sql(database_);
        // Marked one by one, so a later failure does not cause this message to be sent again.
        sql << "UPDATE outbox SET sent_at = :t WHERE id = :i", soci::use(now), soci::use(message.id);
        Logger::Info("mail " + std::to_string(message.id) + " sent");
    }
}

}  // namespace Quillmoor::Lanefall::Api
