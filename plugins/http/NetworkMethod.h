// One transport-level request and its platform handle (a CurlTransfer run by a CurlMulti).
// WEB_REQUEST builds the request in the constructor: the verb of the request type, the raw body when
// there is one (an empty body uploads nothing), and "Content-Type: application/json" always.
// WWW is the legacy transport, built in Send: a POST with a body goes out as such with the
// application headers, GET, DELETE and an empty POST as a plain GET; other verbs are refused.
// Releasing the handle (Dispose, or delivery) lets an unfinished transfer run to its end unobserved;
// only Cancel of a WEB_REQUEST aborts it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "plugins/http/NetworkEnumerators.h"
#include "plugins/http/NetworkSettings.h"

namespace Quillmoor::Plugins::Networking {

class CurlMulti;
class CurlTransfer;

class NetworkMethod {
public:
    using RequestType = NetworkEnumerators::RequestType;
    using Transport = NetworkEnumerators::NetworkMethod;

    // The multi handle runs the transfer once sent. Throws std::runtime_error when curl cannot
    // create a handle.
    NetworkMethod(std::string uri, std::string data, bool checkCertificates, RequestType type, Transport method,
                  std::shared_ptr<CurlMulti> multi, const NetworkSettings& settings = {});
    ~NetworkMethod();
    NetworkMethod(const NetworkMethod&) = delete;
    NetworkMethod& operator=(const NetworkMethod&) = delete;

    // Starts the transfer without waiting; a second call does nothing.
    void Send();
    // True once the transfer is no longer in progress, whether it succeeded or failed.
    bool isDone() const;
    // The body received, error statuses included.
    std::string text() const;
    // Empty on success; see NetworkResponse for the forms an error takes.
    std::string error() const;
    // The HTTP status (0 while none was received); always 0 on the legacy transport.
    std::int64_t responseCode() const;
    // WEB_REQUEST: aborts the transfer, then releases the handle. WWW: releases the handle only.
    void Cancel();
    // Releases the WEB_REQUEST handle if there is one.
    void Dispose();

    const std::string& uri() const { return _uri; }
    const std::string& data() const { return _data; }
    bool checkCertificate() const { return _checkCertificate; }
    RequestType requestType() const { return _requestType; }
    Transport method() const { return _method; }

private:
    void SendWww();

    std::string _uri;
    std::string _data;
    // Kept for the legacy transport's headers; WEB_REQUEST uses curl's own certificate checks.
    bool _checkCertificate;
    RequestType _requestType;
    Transport _method;
    NetworkSettings _settings;
    std::shared_ptr<CurlMulti> _multi;
    std::shared_ptr<CurlTransfer> _webRequest;
    std::shared_ptr<CurlTransfer> _www;
    bool _sent = false;
    // Set by a legacy Send of a verb that transport cannot send.
    std::string _unsupported;
};

}  // namespace Quillmoor::Plugins::Networking
