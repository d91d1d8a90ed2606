/*
 * Finds the key that signs session tokens and refuses one that is too short. Load tries the
 * environment variable first, then creates the secret file, and reads the existing file only when
 * creation reports that it is already there. Text from the variable or an existing file passes
 * through Checked, while a generated secret is returned as it was written.
 */
#include "server/api/src/SigningSecret.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/api/src/Logger.h"
#include "server/api/src/SecureRandom.h"

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr std::size_t kMinimumBytes = 32;

// Line ends at the back are dropped, so a file saved by an editor gives the same key as one
// without a final newline. Spaces and line ends inside the text stay part of the key, and the
// length is measured after trimming.
std::string Checked(std::string secret, const std::string& origin) {
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    if (secret.size() < kMinimumBytes)
        throw std::runtime_error("the signing secret from " + origin + " is shorter than 32 bytes");
    return secret;
}
}  // namespace

std::string SigningSecret::Load(const std::filesystem::path& dataDir) {
    // A variable that is set but empty counts as unset, so the data folder is used.
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable); fromEnvironment && *fromEnvironment)
        return Checked(fromEnvironment, kEnvironmentVariable);

    std::filesystem::create_directories(dataDir);
    const std::filesystem::path file = dataDir / kFileName;
    // O_EXCL: of two servers starting on one folder, exactly one writes the secret.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        // Hex gives two characters per unit, so 32 makes 64 characters, well over the minimum
        // Checked asks for.
        const std::string secret = SecureRandom::Hex(32, "the signing secret");
        // The result is kept until after the close, so the descriptor is released on the failing
        // path too.
        const bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
        ::close(fd);
        if (!written) throw std::runtime_error("cannot write " + file.string());
        Logger::Info("generated a new token signing secret in the data folder");
        return secret;
    }
    // Only "already exists" may go on to the read below; another error, such as a missing
    // permission, ends the start.
    if (errno != EEXIST) throw std::runtime_error("cannot create " + file.string() + ": " + std::strerror(errno));

    struct stat info {};
    // The mask covers the group and other bits: mode 0644 leaves 044 and warns, 0600 leaves 0.
    // Loading goes on either way.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
        Logger::Warning("the token signing secret file is readable by other users; use mode 0600");
    std::ifstream in(file);
    return Checked(std::string(std::istreambuf_iterator<char>(in), {}), file.filename().string());
}

}  // namespace Quillmoor::Lanefall::Api
