// The token signing secret. It exists only on the server: taken from LANEFALL_API_JWT_SECRET when
// that is set, otherwise from the data folder's "jwt_secret", which the first start creates (mode 0600).
#pragma once
#include <filesystem>
#include <string>

namespace Quillmoor::Lanefall::Api {

class SigningSecret {
public:
    static constexpr const char* kFileName = "jwt_secret";
    static constexpr const char* kEnvironmentVariable = "LANEFALL_API_JWT_SECRET";

    // Throws std::runtime_error when the secret is shorter than 32 bytes or the file cannot be made.
    static std::string Load(const std::filesystem::path& dataDir);
};

}  // namespace Quillmoor::Lanefall::Api
