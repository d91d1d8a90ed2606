/*
 * Carries one request over either of two transports that share a multi handle. WEB_REQUEST has its
 * transfer ready after construction and Send only queues it, while WWW builds and queues it in
 * Send. The caller then polls isDone and reads text, error and responseCode; these look at the
 * live transfer and keep no copy, so they must be read before the handle is released.
 */
#include "plugins/http/NetworkMethod.h"

#include <utility>

#include "plugins/http/CurlMulti.h"
#include "plugins/http/CurlTransfer.h"
#include "plugins/http/HttpStatus.h"

namespace Quillmoor::Plugins::Networking {
namespace {

// 404 becomes "404 Not Found".
std::string StatusText(long code) {
    return std::to_string(code) + " " + std::string(HttpStatus::ReasonPhrase(code));
}

}  // namespace

NetworkMethod::NetworkMethod(std::string uri, std::string data, bool checkCertificates, RequestType type,
                             Transport method, std::shared_ptr<CurlMulti> multi, const NetworkSettings& settings)
    : _uri(std::move(uri)),
      _data(std::move(data)),
      _checkCertificate(checkCertificates),
      _requestType(type),
      _method(method),
      _settings(settings),
      _multi(std::move(multi)) {
    if (_method != Transport::WEB_REQUEST) return;
    CurlTransfer::Options options;
    // Taken from the members, since the constructor's parameters have already been moved from.
    options.uri = _uri;
    options.verb = std::string(NetworkEnumerators::VerbOf(_requestType));
    // std::string already holds the UTF-8 bytes.
    options.hasBody = !_data.empty();
    options.body = _data;
    options.headers = {"Content-Type: application/json"};
    options.connectTimeoutMs = _settings.connectTimeoutMs;
    options.timeoutMs = _settings.timeoutMs;
    _webRequest = std::make_shared<CurlTransfer>(options);
}

NetworkMethod::~NetworkMethod() = default;

void NetworkMethod::Send() {
    if (_sent) return;
    _sent = true;
    if (_method == Transport::WEB_REQUEST) {
        // The handle is null if Cancel or Dispose came before Send; nothing is started then.
        if (_webRequest) _multi->Add(_webRequest);
    } else if (_method == Transport::WWW) {
        SendWww();
    }
}

void NetworkMethod::SendWww() {
    CurlTransfer::Options options;
    options.uri = _uri;
    options.verb = "GET";
    options.connectTimeoutMs = _settings.connectTimeoutMs;
    options.timeoutMs = _settings.timeoutMs;
    switch (_requestType) {
        case RequestType::POST:
            if (_data.empty()) break;
            options.verb = "POST";
            options.hasBody = true;
            options.body = _data;
            options.headers = {"Content-Type: application/json"};
            // Only a POST with a body can get these two headers; requests that go out as a plain
            // GET carry none, whatever the flag says.
            if (_checkCertificate) {
                options.headers.push_back("X-Android-Package: " + _settings.packageName);
                options.headers.push_back("X-Android-Cert: " + _settings.keySignature);
            }
            break;
        case RequestType::GET:
        case RequestType::DELETE:
            break;
        default:
            // No transfer exists in this case. The text alone makes isDone true and is what error
            // returns, so a poller gets an answer instead of waiting forever.
            _unsupported = "The legacy transport cannot send " +
                           std::string(NetworkEnumerators::VerbOf(_requestType)) + " requests";
            return;
    }
    _www = std::make_shared<CurlTransfer>(options);
    _multi->Add(_www);
}

bool NetworkMethod::isDone() const {
    // A released handle counts as not done, so polling after Cancel or Dispose would not end.
    switch (_method) {
        case Transport::WEB_REQUEST: return _webRequest && _webRequest->done();
        case Transport::WWW: return !_unsupported.empty() || (_www && _www->done());
    }
    return false;
}

std::string NetworkMethod::text() const {
    const auto& handle = _method == Transport::WEB_REQUEST ? _webRequest : _www;
    return handle ? handle->body() : std::string();
}

std::string NetworkMethod::error() const {
    if (_method == Transport::WWW && !_unsupported.empty()) return _unsupported;
    const auto& handle = _method == Transport::WEB_REQUEST ? _webRequest : _www;
    if (!handle || !handle->done()) return {};
    // Tested before the status, because a failed connection leaves the status at 0, which the next
    // line would take for success.
    if (handle->failed()) return handle->errorText();
    // 204 and 302 give no error text here. 404 gives "HTTP/1.1 404 Not Found", or "404 Not Found"
    // on the legacy transport; the prefix is fixed text, not the protocol version used.
    if (handle->responseCode() < 400) return {};
    if (_method == Transport::WEB_REQUEST) return "HTTP/1.1 " + StatusText(handle->responseCode());
    return StatusText(handle->responseCode());
}

std::int64_t NetworkMethod::responseCode() const {
    if (_method != Transport::WEB_REQUEST || !_webRequest) return 0;
    return _webRequest->responseCode();
}

void NetworkMethod::Cancel() {
    if (_method == Transport::WEB_REQUEST) {
        // The multi handle holds its own reference, so the reset alone would leave the transfer
        // running.
        if (_webRequest) _multi->Remove(*_webRequest);
        _webRequest.reset();
    } else {
        _www.reset();
    }
}

void NetworkMethod::Dispose() { _webRequest.reset(); }

}  // namespace Quillmoor::Plugins::Networking
