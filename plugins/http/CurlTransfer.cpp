/*
 * Sets up one curl easy handle for a single request and gathers what comes back. While the multi
 * handle runs it, curl passes body bytes to Write; Finish or Fail then stores the outcome and sets
 * done_, after which failed and errorText have their final answers.
 */
#include "plugins/http/CurlTransfer.h"

#include <stdexcept>

namespace Quillmoor::Plugins::Networking {

CurlTransfer::CurlTransfer(const Options& options) {
    easy_ = curl_easy_init();
    if (!easy_) throw std::runtime_error("HTTP: libcurl could not create a request handle");
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_URL, options.uri.c_str());
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, options.verb.c_str());
    // Signals cannot interrupt name resolution safely in a program with other threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // To curl, zero means its own default for the connect timeout but no limit at all for the
    // whole transfer.
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (options.hasBody) {
        // The size must be set first: curl copies that many bytes in the next call, and without it
        // would stop at the first zero byte.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, options.body.c_str());
    }
    for (const auto& line : options.headers) headers_ = curl_slist_append(headers_, line.c_str());
    // curl would add "Expect: 100-continue" to large bodies and wait for an answer that servers
    // often never send; the request carries only the headers asked for.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

CurlTransfer::~CurlTransfer() {
    // curl does not copy the header list, so the list is freed only after the handle that points
    // to it.
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

void CurlTransfer::Finish(CURLcode result) {
    result_ = result;
    // A 404 also arrives with CURLE_OK, so failed() stays false and only the status tells.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &responseCode_);
    done_ = true;
}

void CurlTransfer::Fail(CURLcode result, std::string text) {
    // Keeps failed() true even if the caller passes CURLE_OK.
    result_ = result == CURLE_OK ? CURLE_FAILED_INIT : result;
    failText_ = std::move(text);
    done_ = true;
}

std::string CurlTransfer::errorText() const {
    if (!failed()) return {};
    if (!failText_.empty()) return failText_;
    if (errorBuffer_[0] != '\0') return errorBuffer_;
    return curl_easy_strerror(result_);
}

// curl calls this once per chunk, so the bytes are appended; returning any other count would make
// it abort the transfer.
size_t CurlTransfer::Write(char* data, size_t size, size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->received_.append(data, size * count);
    return size * count;
}

}  // namespace Quillmoor::Plugins::Networking
