/*
 * Runs transfers on one curl multi handle that is polled, not waited on. Add registers an easy
 * handle and keeps its transfer in running_, Perform turns curl's done messages into Finish calls,
 * and Remove or the destructor ends a transfer early. Each of these detaches the easy handle
 * before dropping the reference, which may be the last one and would free a handle curl still
 * uses.
 */
#include "plugins/http/CurlMulti.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace Quillmoor::Plugins::Networking {
namespace {

// curl_global_init must run once, before any other curl call, and is itself not thread-safe.
void InitialiseCurl() {
    static std::once_flag once;
    // Kept across calls, so after a failed start every later construction throws too, although
    // curl_global_init is not tried again.
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK)
        throw std::runtime_error(std::string("HTTP: libcurl failed to start: ") + curl_easy_strerror(result));
}

}  // namespace

CurlMulti::CurlMulti() {
    InitialiseCurl();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("HTTP: libcurl could not create a multi handle");
}

CurlMulti::~CurlMulti() {
    for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
    running_.clear();
    curl_multi_cleanup(multi_);
}

void CurlMulti::Add(std::shared_ptr<CurlTransfer> transfer) {
    CURL* easy = transfer->handle();
    if (running_.count(easy)) return;
    CURLMcode code = curl_multi_add_handle(multi_, easy);
    if (code != CURLM_OK) {
        // A refused transfer never enters running_; it is done at once, and its owner finds the
        // failure by polling.
        transfer->Fail(CURLE_FAILED_INIT, curl_multi_strerror(code));
        return;
    }
    running_.emplace(easy, std::move(transfer));
    // Begins resolving and connecting now instead of at the next poll; never waits.
    int stillRunning = 0;
    // A transfer that ends already here stays in curl's message queue, so Finish runs only from
    // Perform.
    curl_multi_perform(multi_, &stillRunning);
}

void CurlMulti::Remove(const CurlTransfer& transfer) {
    auto it = running_.find(transfer.handle());
    if (it == running_.end()) return;
    curl_multi_remove_handle(multi_, it->first);
    running_.erase(it);
}

void CurlMulti::Perform() {
    if (running_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Read the result before removing: removal frees the message.
        CURLcode result = message->data.result;
        auto it = running_.find(easy);
        curl_multi_remove_handle(multi_, easy);
        if (it == running_.end()) continue;
        // Finish still reads the status from the easy handle, so it must precede the erase, which
        // may free the transfer.
        it->second->Finish(result);
        running_.erase(it);
    }
}

}  // namespace Quillmoor::Plugins::Networking
