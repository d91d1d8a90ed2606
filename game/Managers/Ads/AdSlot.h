// One kind of house ad as an ad network keeps it: empty, loading for a while, then filled, or
// empty again when the network has nothing to give (no fill); a show uses the video up.
#pragma once
#include <string>

namespace Quillmoor::Lanefall {

class AdSlot {
public:
    enum class State { Empty, Loading, Ready };

    AdSlot(std::string name, float loadSeconds) : _name(std::move(name)), _loadSeconds(loadSeconds) {}

    State state() const { return _state; }
    bool Ready() const { return _state == State::Ready; }
    // Starts a load unless one runs already or a video is ready.
    void Load();
    // Runs a load on by `seconds`; when it ends the slot is filled, unless `noFill`.
    void Advance(float seconds, bool noFill);
    // Takes the ready video for a show: true when there was one; the slot is empty afterwards.
    bool Take();
    // Loads started so far.
    int Loads() const { return _loads; }

private:
    std::string _name;
    float _loadSeconds;
    State _state = State::Empty;
    float _left = 0;
    int _loads = 0;
};

}  // namespace Quillmoor::Lanefall
