// Multicast event.
//   Add(handler) -> EventHandle, Remove(handle)    the plain pair, for owners that outlive the event
//   Subscribe(handler) -> Subscription             a move-only handle that removes the handler when destroyed
//   Raise(args...)                                 calls the handlers in subscription order
// Raise walks a snapshot, so a handler may add or remove handlers, or destroy the owner, while it runs;
// a handler removed during a Raise (by an earlier handler, or because its event was destroyed) does not
// run after its removal. A handler added during a Raise runs from the next Raise on.
// Copying an event gives an empty one: subscribers belong to the object they subscribed to, not to its
// copies (templates are copied into the scene with Instantiate). Assigning leaves the target's own
// subscribers in place. Moving carries the subscribers, and their Subscriptions, along.
// Events are raised and subscribed to on one thread (the main loop's).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

namespace detail {
// What an event shares with its Subscriptions, so a Subscription that outlives its event is harmless.
class EventState {
public:
    virtual ~EventState() = default;
    virtual void Remove(EventHandle id) = 0;
};
}  // namespace detail

// Removes its handler when destroyed or reset; does nothing when the event is gone already.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventState> state, EventHandle id) : state_(std::move(state)), id_(id) {}
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventState> state_;
    EventHandle id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Event() { Clear(); }

    EventHandle Add(Handler handler) { return State().Add(std::move(handler)); }
    Subscription Subscribe(Handler handler) {
        EventHandle id = State().Add(std::move(handler));
        return Subscription(state_, id);
    }
    // Unknown or already-removed handles are ignored.
    void Remove(EventHandle id) {
        if (state_) state_->Remove(id);
    }
    void Raise(Args... args) const {
        if (!state_ || !state_->list) return;
        // The snapshot keeps the entries alive even if a handler destroys this event.
        auto snapshot = state_->list;
        for (auto& entry : *snapshot)
            if (entry->live) entry->handler(args...);
    }
    void Clear() {
        if (state_) state_->RemoveAll();
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return state_ && state_->list ? state_->list->size() : 0; }

private:
    struct Entry {
        EventHandle id;
        Handler handler;
        bool live = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    struct Shared final : detail::EventState {
        std::shared_ptr<const List> list;
        EventHandle lastId = 0;

        ~Shared() override { RemoveAll(); }
        EventHandle Add(Handler handler) {
            auto next = std::make_shared<List>(list ? *list : List{});
            EventHandle id = ++lastId;
            next->push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
            list = std::move(next);
            return id;
        }
        void Remove(EventHandle id) override {
            if (!list) return;
            auto next = std::make_shared<List>();
            for (auto& entry : *list) {
                if (entry->id == id) entry->live = false;
                else next->push_back(entry);
            }
            list = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
        }
        void RemoveAll() {
            if (!list) return;
            for (auto& entry : *list) entry->live = false;
            list.reset();
        }
    };

    Shared& State() {
        if (!state_) state_ = std::make_shared<Shared>();
        return *state_;
    }

    std::shared_ptr<Shared> state_;
};

}  // namespace engine
