// Sends one plain-text message over SMTP with libcurl (smtp:// or smtps://; STARTTLS when the
// server offers it). Blocking: call it off the request threads.
#pragma once
#include <string>

#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class MailTransport {
public:
    explicit MailTransport(ServerSettings::Mail settings) : settings_(std::move(settings)) {}

    // Empty when the server took the message, else libcurl's reason.
    std::string Send(const std::string& recipient, const std::string& subject, const std::string& body) const;
    // The message as it goes over the wire: headers, a blank line, the body, CRLF line ends.
    std::string Compose(const std::string& recipient, const std::string& subject, const std::string& body) const;

private:
    ServerSettings::Mail settings_;
};

}  // namespace Quillmoor::Lanefall::Api
