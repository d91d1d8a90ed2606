#include "game/UI/Elements/WheelSpin.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Math.h"

namespace Quillmoor::Lanefall {

float WheelSpin::TargetAngle(float current, int segment, int turns) const {
    const double stop = static_cast<double>(segment) * Step();
    const double latest = static_cast<double>(current) - 360.0 * turns;
    // The last angle at or below `latest` that shows the segment.
    const double laps = std::floor((latest - stop) / 360.0);
    return static_cast<float>(stop + 360.0 * laps);
}

int WheelSpin::SegmentAt(float angle) const {
    int degrees = engine::Mathf::RoundToIntHalfEven(angle) % 360;
    if (degrees < 0) degrees += 360;
    // The nearest segment centre; with eight segments every multiple of 45 is a centre.
    const int segment = static_cast<int>(std::lround(degrees / Step())) % _segments;
    return segment;
}

long WheelSpin::Cell(float angle) const { return static_cast<long>(std::floor((angle + Step() * 0.5f) / Step())); }

int WheelSpin::Ticks(float angle) {
    const long cell = Cell(angle);
    const long passed = std::labs(cell - _lastCell);
    _lastCell = cell;
    return static_cast<int>(passed);
}

}  // namespace Quillmoor::Lanefall
