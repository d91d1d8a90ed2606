#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    mouseDown_ = mouseUp_ = false;
    scrollDelta_ = 0;
    down_.clear();
    up_.clear();
    text_.clear();
    events_.clear();
    // Ended touches leave; the rest are stationary until moved again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::FeedPointer(PointerEvent e) {
    events_.push_back(e);
    mousePosition_ = e.position;
    if (e.type == PointerEvent::Type::Down) { mouseHeld_ = true; mouseDown_ = true; }
    if (e.type == PointerEvent::Type::Up) { mouseHeld_ = false; mouseUp_ = true; }
    if (!touchMode_) return;
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
    if (e.type == PointerEvent::Type::Down) {
        if (it == touches_.end()) touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began});
        return;
    }
    if (it == touches_.end()) return;
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    if (e.type == PointerEvent::Type::Up) it->phase = TouchPhase::Ended;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

void Input::FeedKey(KeyCode key, bool down) {
    if (down) {
        if (!held_.count(key)) down_.insert(key);
        held_.insert(key);
    } else {
        held_.erase(key);
        up_.insert(key);
    }
}

void Input::FeedText(const std::string& utf8) { text_ += utf8; }

}  // namespace engine
