// The payload cipher: AES-256-CBC with PKCS#7 padding under one fixed key and vector (the UTF-8
// bytes of a 32- and a 16-character text, deployment settings shared with the room server), the
// cipher bytes as standard Base64. The vector is fixed, so equal texts encipher alike. It lives in
// the plugin rather than the shared protocol library because it needs OpenSSL, which that library
// does not link.
#pragma once
#include <string>
#include <string_view>

namespace Quillmoor::Networking {

class PayloadCipher {
public:
    // Throws std::invalid_argument unless the key has 32 bytes and the vector 16.
    PayloadCipher(std::string_view key, std::string_view iv);

    // Throws std::invalid_argument naming "json" for an empty text.
    std::string Encrypt(std::string_view json) const;
    // Throws std::invalid_argument naming "json" for an empty text, and
    // Quillmoor::Lanefall::Protocol::MalformedText for a text that is not Base64 or does not decipher.
    std::string Decrypt(std::string_view text) const;

private:
    std::string _key;
    std::string _iv;
};

}  // namespace Quillmoor::Networking
