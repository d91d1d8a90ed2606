// One libcurl easy handle with everything it points into: the header list, the received body and the
// error buffer. It is neither copied nor moved, because curl keeps pointers to it (CURLOPT_PRIVATE,
// CURLOPT_ERRORBUFFER, the write callback's data). CurlMulti runs it and calls Finish when it ends.
#pragma once
#include <curl/curl.h>

#include <string>
#include <vector>

namespace Quillmoor::Plugins::Networking {

class CurlTransfer {
public:
    struct Options {
        std::string uri;
        std::string verb;
        // Sent as a raw body when hasBody; otherwise nothing is uploaded.
        std::string body;
        bool hasBody = false;
        // Complete header lines ("Name: value").
        std::vector<std::string> headers;
        long connectTimeoutMs = 0;
        long timeoutMs = 0;
    };

    // Throws std::runtime_error when libcurl cannot create a handle.
    explicit CurlTransfer(const Options& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // Records the outcome; called once by CurlMulti when curl reports the transfer done.
    void Finish(CURLcode result);
    // Ends the transfer with a failure that happened before curl could run it.
    void Fail(CURLcode result, std::string text);

    bool done() const { return done_; }
    bool failed() const { return done_ && result_ != CURLE_OK; }
    // The HTTP status received; 0 while none was.
    long responseCode() const { return responseCode_; }
    // The body received so far.
    const std::string& body() const { return received_; }
    // curl's detailed message for a failed transfer, else its generic text; empty on success.
    std::string errorText() const;

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);

    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string received_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::string failText_;
    bool done_ = false;
    CURLcode result_ = CURLE_OK;
    long responseCode_ = 0;
};

}  // namespace Quillmoor::Plugins::Networking
