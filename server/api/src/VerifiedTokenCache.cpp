#include "server/api/src/VerifiedTokenCache.h"

#include <atomic>

namespace Quillmoor::Lanefall::Api {

namespace {
// Ids rather than addresses name the owner: a new service may reuse a destroyed one's address.
std::atomic<std::uint64_t> nextId{1};
}  // namespace

VerifiedTokenCache::VerifiedTokenCache(std::size_t perThread) : id_(nextId++), perThread_(perThread) {}

VerifiedTokenCache::Table& VerifiedTokenCache::ThisThread() const {
    thread_local Table table;
    if (table.owner != id_) {
        table.entries.clear();
        table.owner = id_;
    }
    return table;
}

std::optional<VerifiedTokenCache::Entry> VerifiedTokenCache::Find(std::string_view token) const {
    Table& table = ThisThread();
    const auto it = table.entries.find(token);
    if (it == table.entries.end()) return std::nullopt;
    return it->second;
}

void VerifiedTokenCache::Remember(std::string_view token, Entry entry) const {
    Table& table = ThisThread();
    // Clearing a full table is cheaper than tracking age, and a hot token is back after one verify.
    if (table.entries.size() >= perThread_) table.entries.clear();
    table.entries.insert_or_assign(std::string(token), std::move(entry));
}

}  // namespace Quillmoor::Lanefall::Api
