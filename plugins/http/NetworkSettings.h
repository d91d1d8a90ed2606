// Settings a NetworkMethod is built with. A timeout of 0 means none (the transfer may then stay
// pending until the server answers or it is cancelled).
#pragma once
#include <string>

#include "plugins/http/NetworkConstants.h"

namespace Quillmoor::Plugins::Networking {

struct NetworkSettings {
    std::string packageName = NetworkConstants::PACKAGE_NAME;
    std::string keySignature = NetworkConstants::KEY_SIGNATURE;
    // Milliseconds to establish the connection.
    long connectTimeoutMs = NetworkConstants::CONNECT_TIMEOUT_MS;
    // Milliseconds for the whole transfer, connection included.
    long timeoutMs = NetworkConstants::TIMEOUT_MS;
};

}  // namespace Quillmoor::Plugins::Networking
