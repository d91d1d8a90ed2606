#include "server/api/src/Envelope.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "server/api/src/ApiError.h"

namespace Quillmoor::Lanefall::Api {

namespace {
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

Envelope::Envelope(int tail, int head) {
    if (tail < 0 || head < 0) throw std::invalid_argument("rotation counts must not be negative");
    tail_ = static_cast<std::size_t>(tail);
    head_ = static_cast<std::size_t>(head);
}

std::string Envelope::Encode(std::string_view json) const {
    const std::string s = Base64Encode(json);
    const std::size_t n = s.size();
    if (n < tail_ + head_) throw std::invalid_argument("text shorter than the rotation counts");
    return s.substr(n - tail_) + s.substr(head_, n - tail_ - head_) + s.substr(0, head_);
}

std::string Envelope::Decode(std::string_view body) const {
    const std::size_t n = body.size();
    if (n < tail_ + head_) throw ApiError("body too short");
    // The body starts with the original's last T characters and ends with its first H.
    std::string s;
    s.reserve(n);
    s.append(body.substr(n - head_));
    s.append(body.substr(tail_, n - tail_ - head_));
    s.append(body.substr(0, tail_));
    return Base64Decode(s);
}

std::string Envelope::Base64Encode(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Envelope::Base64Decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) throw ApiError("body is not Base64");
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) throw ApiError("body is not Base64");
    // OpenSSL decodes whole groups and counts the padding as zero bytes, so the padding is cut here.
    std::string out(3 * text.size() / 4, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) throw ApiError("body is not Base64");
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

}  // namespace Quillmoor::Lanefall::Api
