/*
 * Wraps JSON text as a request body and unwraps it. Encode applies Base64 and then Rotate; Decode
 * undoes them in reverse order with the same two counts. Both rotations work on the Base64 text,
 * so the counts are in characters of that text, not of the JSON.
 */
#include "protocol/api/ApiEnvelope.h"

#include <stdexcept>

#include "protocol/Base64.h"
#include "protocol/MalformedText.h"

namespace Quillmoor::Lanefall::Protocol {

ApiEnvelope::ApiEnvelope(int tail, int head) {
    // Checked before the casts, which would turn a negative count into a huge size.
    if (tail < 0 || head < 0) throw std::invalid_argument("rotation counts must not be negative");
    tail_ = static_cast<std::size_t>(tail);
    head_ = static_cast<std::size_t>(head);
}

std::string ApiEnvelope::Encode(std::string_view json) const { return Rotate(Base64::Encode(json), tail_, head_); }

std::string ApiEnvelope::Decode(std::string_view body) const {
    const std::string text = Unrotate(body, tail_, head_);
    // An empty body is no envelope, even with both counts zero.
    if (text.empty()) throw MalformedText("body is not Base64");
    try {
        return Base64::Decode(text);
    } catch (const MalformedText&) {
        // Replaces the specific Base64 reason, so callers see one message for each undecodable
        // text.
        throw MalformedText("body is not Base64");
    }
}

std::string ApiEnvelope::Rotate(std::string_view text, std::size_t tail, std::size_t head) {
    const std::size_t n = text.size();
    if (n < tail + head)
        throw std::invalid_argument("text of " + std::to_string(n) + " characters is shorter than the rotation counts");
    std::string out;
    out.reserve(n);
    // With tail 2 and head 1, "abcdef" becomes "ef" + "bcd" + "a".
    out.append(text.substr(n - tail));
    out.append(text.substr(head, n - tail - head));
    out.append(text.substr(0, head));
    return out;
}

std::string ApiEnvelope::Unrotate(std::string_view text, std::size_t tail, std::size_t head) {
    const std::size_t n = text.size();
    // A shorter text would make n - tail - head wrap around, as the sizes are unsigned.
    if (n < tail + head) throw MalformedText("body too short");
    // The rotated text starts with the original's last T characters and ends with its first H.
    std::string out;
    out.reserve(n);
    out.append(text.substr(n - head));
    out.append(text.substr(tail, n - tail - head));
    out.append(text.substr(0, tail));
    return out;
}

}  // namespace Quillmoor::Lanefall::Protocol
