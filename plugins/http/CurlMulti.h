// A libcurl multi handle and the transfers it runs. Perform never blocks: it moves every transfer on
// as far as its sockets allow and finishes the ones curl reports done. The multi holds a reference to
// each transfer while it runs, so a transfer its owner let go of still completes (and is then freed);
// only Remove aborts one. Main thread only.
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "plugins/http/CurlTransfer.h"

namespace Quillmoor::Plugins::Networking {

class CurlMulti {
public:
    // Throws std::runtime_error when libcurl cannot be initialised.
    CurlMulti();
    // Aborts whatever is still running.
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Starts the transfer at once; a transfer curl refuses is finished with the reason.
    void Add(std::shared_ptr<CurlTransfer> transfer);
    // Aborts a running transfer; nothing happens for one that is not running here.
    void Remove(const CurlTransfer& transfer);
    // Drives the running transfers and finishes those that ended. Nothing to do when none runs.
    void Perform();
    // Transfers still running.
    std::size_t Count() const { return running_.size(); }

private:
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<CurlTransfer>> running_;
};

}  // namespace Quillmoor::Plugins::Networking
