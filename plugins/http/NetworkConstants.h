// Compile-time settings of the plug-in. The package name and key signature only matter for the legacy
// transport; the timeouts are defaults that NetworkSettings lets the owner change.
#pragma once
#include "plugins/http/NetworkEnumerators.h"

namespace Quillmoor::Plugins::Networking {

struct NetworkConstants {
    static constexpr const char* PACKAGE_NAME = "com.companyname.appname";
    // A placeholder: the real fingerprint belongs to whoever signs the build.
    static constexpr const char* KEY_SIGNATURE = "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00";
    static constexpr NetworkEnumerators::NetworkMethod NETWORK_METHOD = NetworkEnumerators::NetworkMethod::WEB_REQUEST;
    // Without limits a dead server would keep a request pending for the whole session.
    static constexpr long CONNECT_TIMEOUT_MS = 15000;
    static constexpr long TIMEOUT_MS = 60000;
};

}  // namespace Quillmoor::Plugins::Networking
