/*
 * Enciphers payload text to Base64 and back with OpenSSL. Encrypt runs the cipher and then
 * encodes, Decrypt decodes first and then runs it, and both share Run, which reports failure as
 * false so that each can throw its own exception. The object holds only the key and vector; the
 * working context belongs to the thread.
 */
#include "plugins/socketio/PayloadCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "protocol/Base64.h"
#include "protocol/MalformedText.h"

namespace Quillmoor::Networking {

namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using Quillmoor::Lanefall::Protocol::MalformedText;

// Runs the whole text through one cipher context; false when OpenSSL refuses (a bad padding).
bool Run(bool encrypt, const std::string& key, const std::string& iv, std::string_view in, std::string& out) {
    // One context per thread, reset for each text: making one is a good part of a short text's cost.
    thread_local CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::bad_alloc();
    // Clears what the previous text left behind, including one that failed part way.
    EVP_CIPHER_CTX_reset(ctx.get());
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    auto v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return false;
    // Padding adds 1 to 16 bytes, so the output can outgrow the input. A 20-byte text gives 16
    // bytes from the update and 16 from the final step, 32 in all.
    out.resize(in.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0, tail = 0;
    auto o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return false;
    // When deciphering, the last block is held back until here and its padding is checked and
    // removed: those 32 bytes yield 16, then 4.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) return false;
    out.resize(static_cast<std::size_t>(written + tail));
    return true;
}
}  // namespace

PayloadCipher::PayloadCipher(std::string_view key, std::string_view iv) : _key(key), _iv(iv) {
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so shorter texts would be
    // read past their end.
    if (_key.size() != 32 || _iv.size() != 16)
        throw std::invalid_argument("the payload cipher needs a 32-character key and a 16-character vector");
}

std::string PayloadCipher::Encrypt(std::string_view json) const {
    if (json.empty()) throw std::invalid_argument("json: nothing to encipher");
    std::string bytes;
    if (!Run(true, _key, _iv, json, bytes)) throw std::runtime_error("the payload cipher failed");
    return Quillmoor::Lanefall::Protocol::Base64::Encode(bytes);
}

std::string PayloadCipher::Decrypt(std::string_view text) const {
    if (text.empty()) throw std::invalid_argument("json: nothing to decipher");
    std::string bytes = Quillmoor::Lanefall::Protocol::Base64::Decode(text);
    // Padding always fills up the last block, so a cipher text has at least 16 bytes and a
    // multiple of 16.
    if (bytes.empty() || bytes.size() % 16 != 0) throw MalformedText("not a cipher text");
    std::string plain;
    if (!Run(false, _key, _iv, bytes, plain)) throw MalformedText("the cipher text does not decipher");
    return plain;
}

}  // namespace Quillmoor::Networking
