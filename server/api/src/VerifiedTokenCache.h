// Tokens whose signature and claims have been checked, with what they claim, so the next call
// with the same token skips the HMAC and the JSON decoding. Sound because the key is the whole
// token text: the same text under the same secret always verifies the same way, and only the
// time window can change its answer, which the caller checks again on every hit. Revocation is
// never cached here: the calls' own queries check the session row.
//
// One table per thread (no lock on the hot path), bounded; a table belongs to one TokenService,
// so a token verified under one secret is never taken as verified by another.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quillmoor::Lanefall::Api {

class VerifiedTokenCache {
public:
    struct Entry {
        std::int64_t userId = 0;
        std::string tokenId;
        std::int64_t issuedAt = 0;
        std::int64_t notBefore = 0;
        std::int64_t expiresAt = 0;
    };

    // `perThread` entries at most in each thread's table.
    explicit VerifiedTokenCache(std::size_t perThread = 1024);

    // What a token verified before on this thread claims, or nothing.
    std::optional<Entry> Find(std::string_view token) const;
    void Remember(std::string_view token, Entry entry) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    struct Table {
        std::uint64_t owner = 0;
        std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;
    };
    Table& ThisThread() const;

    std::uint64_t id_;
    std::size_t perThread_;
};

}  // namespace Quillmoor::Lanefall::Api
