// Holds gestures back for a while after something asks for it (a popup appearing).
#pragma once

namespace Quillmoor::Lanefall {

class GestureBlock {
public:
    static constexpr float DelayBetweenGestureEvents = 0.5f;

    // The whole delay starts now, however long ago the last block ended.
    void Block() {
        _blocked = true;
        _timerToResetGesture = DelayBetweenGestureEvents;
    }
    void Update(float deltaTime) {
        if (!_blocked) return;
        _timerToResetGesture -= deltaTime;
        if (_timerToResetGesture <= 0) {
            _timerToResetGesture = 0;
            _blocked = false;
        }
    }
    bool Ready() const { return !_blocked; }

private:
    bool _blocked = false;
    float _timerToResetGesture = 0;
};

}  // namespace Quillmoor::Lanefall
