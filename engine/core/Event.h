// Multicast event: Add returns a handle, Remove takes it; Raise calls a snapshot of the handlers in
// subscription order, so a handler may add or remove handlers (or destroy the owner) while it runs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        EventHandle id = ++lastId_;
        next->emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        list_ = std::move(next);
        return id;
    }
    // Unknown or already-removed handles are ignored.
    void Remove(EventHandle id) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& entry : *list_)
            if (entry.first != id) next->push_back(entry);
        list_ = next->empty() ? nullptr : std::move(next);
    }
    void Raise(Args... args) const {
        if (!list_) return;
        auto snapshot = list_;
        for (auto& entry : *snapshot) (*entry.second)(args...);
    }
    void Clear() { list_.reset(); }
    bool Empty() const { return !list_ || list_->empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }

private:
    using List = std::vector<std::pair<EventHandle, std::shared_ptr<Handler>>>;
    std::shared_ptr<List> list_;
    EventHandle lastId_ = 0;
};

}  // namespace engine
